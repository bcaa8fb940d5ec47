// Every string of every language, in its place in every scene, at a wide and a tall screen:
// each is drawn with glyphs the language's font has (never as boxes) and no wider than its
// box. The gate's question is checked for every pair of factors it can ask.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/selector.h"
#include "game/content_run.h"
#include "outreach/parental_gate.h"
#include "platform/content/word_tables.h"
#include "platform/core/frame_driver.h"
#include "platform/core/ui.h"
#include "platform/core/ui_layout.h"
#include "platform/core/words.h"
#include "platform/render/renderer.h"
#include "shell/grown_ups_corner.h"
#include "shell/privacy_board.h"

namespace velmora::testing {
namespace {

const std::filesystem::path CONTENT = std::filesystem::path(VELMORA_SOURCE_DIR) / "content";

std::vector<std::string> ShippedCodes() {
    std::vector<Fault> faults;
    std::vector<std::string> codes;
    for (const WordTable& table : ReadWordTables(CONTENT, faults)) codes.push_back(table.code);
    return codes;
}

std::string Hex(const std::vector<char32_t>& codes) {
    std::string out;
    char buffer[16];
    for (char32_t c : codes) {
        std::snprintf(buffer, sizeof buffer, " U+%04X", static_cast<unsigned>(c));
        out += buffer;
    }
    return out;
}

// A text may rise over its box's edges a little (the boxes are drawn tight around one line of
// capitals), not by a further line.
constexpr float TALLEST = 1.6f;

struct Fit {
    Renderer& renderer;
    const Camera& camera;
    std::vector<std::string> faults;

    // The text as the scene renderer lays it out in the object's rectangle.
    void Check(const std::string& where, const GameObject& object, const Text& text,
               const std::string& words) {
        Rect r = ScreenRect(camera, object);
        PixelRect rect{r.x, r.y, r.w, r.h};
        TextStyle style;
        style.sizePx =
            text.fontSize * camera.PixelsPerReferencePixel() * std::fabs(object.LossyScale().y);
        style.wrap = true;
        style.align = text.alignment == Text::Align::Left    ? TextAlign::Left
                      : text.alignment == Text::Align::Right ? TextAlign::Right
                                                             : TextAlign::Center;
        const std::string name = where + " " + object.Path() + " \"" + words + "\"";
        if (std::vector<char32_t> missing = renderer.MissingGlyphs(words); !missing.empty())
            faults.push_back(name + ": no glyph for" + Hex(missing));
        std::optional<PixelRect> drawn = renderer.TextBounds(words, rect, style);
        if (!drawn) {
            faults.push_back(name + ": not drawn");
        } else if (drawn->x < rect.x - 1 || drawn->x + drawn->w > rect.x + rect.w + 1) {
            faults.push_back(name + ": " + std::to_string(int(drawn->w)) +
                             " pixels wide in a box of " + std::to_string(int(rect.w)));
        } else if (drawn->h > rect.h * TALLEST) {
            faults.push_back(name + ": " + std::to_string(int(drawn->h)) +
                             " pixels high in a box of " + std::to_string(int(rect.h)));
        }
        // Lines break between words; a word wider than the box would be cut in two. Scripts
        // written without spaces (Japanese, Chinese) break between any two characters.
        TextStyle oneLine = style;
        oneLine.wrap = false;
        for (const std::string& word : Words(words)) {
            std::optional<PixelRect> alone = renderer.TextBounds(word, rect, oneLine);
            if (alone && alone->w > rect.w + 1)
                faults.push_back(name + ": the word \"" + word + "\" is " +
                                 std::to_string(int(alone->w)) + " pixels wide in a box of " +
                                 std::to_string(int(rect.w)));
        }
    }

    // Runs between blanks and newlines, leaving out those with characters of scripts that are
    // written without spaces (from U+3000 on).
    static std::vector<std::string> Words(const std::string& text) {
        std::vector<std::string> words;
        std::string word;
        bool spaceless = false;
        for (size_t i = 0; i <= text.size(); ++i) {
            const bool end = i == text.size() || text[i] == ' ' || text[i] == '\n';
            if (!end) {
                word += text[i];
                // Lead bytes 0xE3 and above start code points from U+3000.
                spaceless |= static_cast<unsigned char>(text[i]) >= 0xE3 &&
                             static_cast<unsigned char>(text[i]) < 0xF0;
                continue;
            }
            if (!word.empty() && !spaceless) words.push_back(word);
            word.clear();
            spaceless = false;
        }
        return words;
    }
};

class WordsFit : public ::testing::TestWithParam<std::string> {};

TEST_P(WordsFit, EveryStringHasItsGlyphsAndFitsItsBoxInEveryScene) {
    const std::string code = GetParam();
    for (auto [w, h] : {std::pair{1920, 1080}, {1600, 1200}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        ContentRun run("fit", 3, code);
        ASSERT_EQ(run.session->Start(), "");
        Engine& engine = run.GetEngine();
        engine.MainCamera().SetScreenSize(w, h);
        const Words* words = engine.Service<Words>();
        ASSERT_TRUE(words);
        ASSERT_EQ(words->Current().code, code);
        std::string error;
        std::unique_ptr<Renderer> renderer =
            Renderer::Offscreen(w, h, run.session->RenderOptions(), error);
        ASSERT_TRUE(renderer) << error;
        renderer->UseFont(words->Font());
        Fit fit{*renderer, engine.MainCamera(), {}};
        FrameDriver driver(engine);
        int texts = 0;
        for (int scene = 0; scene < engine.Scenes().SceneCount(); ++scene) {
            engine.Scenes().LoadScene(scene);
            driver.Frames(2);
            const std::string where = code + " " + size + " " + engine.ActiveScene().Name();
            VisitAllObjects(engine, [&](GameObject& o) {
                Text* text = o.GetComponent<Text>();
                if (!text || text->key.empty()) return;
                fit.Check(where, o, *text, text->text);
                ++texts;
            });
            // The gate's question, filled in by code: every pair of factors it may ask.
            if (ParentalGate* gate = ParentalGate::instance.Get(); gate && gate->Question) {
                const Text& question = *gate->Question;
                const GameObject& place = *question.gameObject();
                for (int a = 2; a <= 9; ++a)
                    for (int b = 2; b <= 9; ++b)
                        if (a * b >= 10)
                            fit.Check(
                                where, place, question,
                                words->Format("gate.question",
                                              {{"a", words->Get("number." + std::to_string(a))},
                                               {"b", words->Get("number." + std::to_string(b))}}));
                fit.Check(where, place, question, words->Get("gate.wait"));
            }
            // The privacy policy's lines, as its board wraps them, each on one line of its body.
            VisitAllObjects(engine, [&](GameObject& o) {
                PrivacyBoard* board = o.GetComponent<PrivacyBoard>();
                if (!board || !board->Body) return;
                std::vector<std::string> said;
                for (const std::string& key : board->Paragraphs) said.push_back(words->Get(key));
                const Text* body = board->Body->GetComponent<Text>();
                ASSERT_TRUE(body);
                for (const std::string& line : WrapParagraphs(said, board->LineLength))
                    if (!line.empty()) fit.Check(where, *board->Body, *body, line);
            });
            // The grown-ups' corner's texts filled in by code.
            VisitAllObjects(engine, [&](GameObject& o) {
                GrownUpsCorner* corner = o.GetComponent<GrownUpsCorner>();
                if (!corner) return;
                auto check = [&](const Ref<Text>& text, const std::string& said) {
                    ASSERT_TRUE(text);
                    fit.Check(where, *text->gameObject(), *text, said);
                };
                check(corner->LanguageName, words->Current().name);
                check(corner->Version, words->Format("corner.version", {{"version", "10.10.10"}}));
                for (const char* key : {"corner.delete_photos.ask", "corner.start_again.ask"})
                    check(corner->ConfirmQuestion, words->Get(key));
                check(corner->PageTitle, words->Get("licences.title"));
                check(corner->PageBody, words->Get("licences.body"));
            });
        }
        EXPECT_GT(texts, 20) << "the scenes' texts were not found";
        EXPECT_EQ(fit.faults, std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, WordsFit, ::testing::ValuesIn(ShippedCodes()),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace velmora::testing
