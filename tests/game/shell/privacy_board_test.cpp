// The privacy policy's board: its paragraphs wrapped to the board, and on the shipped start
// menu read inside the game (no gate, no address opened), scrolled by its arrows and by a drag,
// with the published address at its foot, closed by the back key without the exit dialog.
#include "shell/privacy_board.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "platform/core/ui_layout.h"
#include "platform/core/words.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

// Each case wraps its paragraphs to the given length and compares the whole list, so a missing or
// extra line fails as well as a wrong one. An example of the breaking: at length 9, "one two"
// takes 7 places and "one two three" would take 13, so the line ends after "two"; "three four"
// takes 10, one too many, so these two words part as well.
TEST(PrivacyBoard, ParagraphsWrapAtSpacesWithAnEmptyLineBetween) {
    struct Case {
        const char* what;
        std::vector<std::string> paragraphs;
        // Counted in places, not bytes: é is one place though two bytes long, and a kana is two.
        // At length 5, two kana fill 4 places and a third would need 6, so each line holds two.
        int length;
        // An empty string here is a blank line. No paragraphs give no lines, while one empty
        // paragraph gives one blank line.
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a short paragraph stays whole", {"Hello there"}, 20, {"Hello there"}},
        {"breaks at the last space that fits",
         {"one two three four"},
         9,
         {"one two", "three", "four"}},
        {"a line exactly full", {"abcd efgh"}, 4, {"abcd", "efgh"}},
        {"a word longer than a line is cut", {"abcdefghij"}, 4, {"abcd", "efgh", "ij"}},
        {"paragraphs apart", {"one", "two"}, 10, {"one", "", "two"}},
        {"an empty paragraph is an empty line", {""}, 10, {""}},
        {"nothing at all", {}, 10, {}},
        {"a letter of two bytes is one place", {"éé éé"}, 2, {"éé", "éé"}},
        {"a script without spaces is cut between characters, each two places",
         {"やくそく"},
         5,
         {"やく", "そく"}},
        {"a wide character wider than the line still goes on one", {"字字"}, 1, {"字", "字"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapParagraphs(c.paragraphs, c.length), c.lines) << c.what;
}

// The shipped start menu with the policy's board opened by presses, as a player would. A
// constructor cannot use ASSERT, so a failed step is recorded and construction goes on; tests must
// therefore assert that board is set before they use it.
struct OpenBoard {
    ShippedGame game{1920, 1080};
    // Belongs to the scene, not to this struct; null when the board was not found.
    PrivacyBoard* board = nullptr;

    OpenBoard() {
        EXPECT_TRUE(game.Open("StartScene")) << game.Errors();
        // Privacy is a button of the side menu, so that menu is pressed open first and given 0.8
        // seconds before the click.
        EXPECT_TRUE(game.Play("click @UiStart.OnMenuPress\nwait 0.8\nclick Privacy\nframes 2\n"))
            << game.Errors();
        if (GameObject* root = game.Find("Canvas/PrivacyBoard"))
            board = root->GetComponent<PrivacyBoard>();
    }
    // Gives an empty string both for a missing part and for one without text, so a comparison with
    // the expected words fails instead of crashing.
    std::string Shown(const std::string& part) {
        GameObject* o = game.Find("Canvas/PrivacyBoard/Board/" + part);
        return o && o->GetComponent<Text>() ? o->GetComponent<Text>()->text : "";
    }
    nlohmann::json Dump() {
        // The process id keeps test processes that run side by side from overwriting each other's
        // dump.
        const auto file = std::filesystem::temp_directory_path() /
                          ("velmora-privacy-" + std::to_string(::getpid()) + ".json");
        EXPECT_TRUE(game.Play("dump " + file.string() + "\n")) << game.Errors();
        std::ifstream in(file);
        return nlohmann::json::parse(in);
    }
};

TEST(PrivacyBoardInPlay, ThePolicyIsReadInsideTheGameWithItsPublishedAddressAtTheFoot) {
    OpenBoard w;
    ASSERT_TRUE(w.board);
    EXPECT_TRUE(w.game.Find("Canvas/PrivacyBoard/Board")->ActiveInHierarchy());
    EXPECT_EQ(w.Shown("Body").rfind("Velmora is a game for children", 0), 0u) << w.Shown("Body");
    EXPECT_EQ(w.Shown("Published"), "Also published at https://velmora.example/privacy-policy");
    const nlohmann::json dump = w.Dump();
    // A call to OpenUrl among the recorded device calls would mean the policy had left the game.
    for (const auto& call : dump["device"])
        EXPECT_NE(call["call"], "OpenUrl") << "the policy opened an address: " << call.dump();
    for (const auto& o : dump["objects"]) {
        // The gate's texts may be in the dump while they are hidden, so it is their active state
        // that counts, not their presence.
        if (o["path"].get<std::string>().rfind("ParentalGate/", 0) == 0 && o.contains("text")) {
            EXPECT_FALSE(o["activeInHierarchy"].get<bool>())
                << "a grown-up's question came up: " << o["path"];
        }
    }
    // What the policy must tell a parent.
    std::string all;
    // Paragraphs holds word keys, which Say turns into text. The policy is read from here because
    // Body shows just the lines in view, and wrapping could split a phrase sought below.
    for (const std::string& key : w.board->Paragraphs) all += Say(w.game.GetEngine(), key) + " ";
    for (const char* said :
         {"on this device only", "child-directed", "no personalised", "uninstall the game"})
        EXPECT_NE(all.find(said), std::string::npos) << said;
}

TEST(PrivacyBoardInPlay, TheArrowsAndADragScrollTheTextAndStopAtItsEnds) {
    OpenBoard w;
    ASSERT_TRUE(w.board);
    // The first line in view when scrolled fully down: 40 lines with 12 shown would give 28.
    const int last = w.board->LineCount() - w.board->Shown;
    ASSERT_GT(last, 3) << "the policy is longer than the board";
    ASSERT_TRUE(w.game.Play("click Up\n")) << w.game.Errors();
    EXPECT_EQ(w.board->FirstLine(), 0) << "nothing above the first line";
    ASSERT_TRUE(w.game.Play("click Down\n")) << w.game.Errors();
    EXPECT_EQ(w.board->FirstLine(), 3);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(w.game.Play("click Down\n")) << w.game.Errors();
    EXPECT_EQ(w.board->FirstLine(), last) << "the last line stays at the board's foot";
    const Camera& camera = w.game.GetEngine().MainCamera();
    const Rect track = ScreenRect(camera, *w.game.Find("Canvas/PrivacyBoard/Board/Track"));
    const Rect thumb = ScreenRect(camera, *w.game.Find("Canvas/PrivacyBoard/Board/Thumb"));
    EXPECT_NEAR(thumb.y + thumb.h, track.y + track.h, 1) << "the thumb at the groove's foot";
    // A finger on the text moved down three lines' height brings three earlier lines back.
    const Rect body = ScreenRect(camera, *w.game.Find("Canvas/PrivacyBoard/Board/Body"));
    // The body's height is shared evenly by the lines it shows, which gives one line's height in
    // screen pixels.
    const float line = body.h / float(w.board->Shown);
    const int x = int(body.x + body.w / 2), y = int(body.y + body.h / 3);
    // The drag goes three and a half lines, not three: whole lines are counted, so the spare half
    // keeps the rounding to whole pixels from losing the third.
    ASSERT_TRUE(w.game.Play("down " + std::to_string(x) + "," + std::to_string(y) + "\nmove " +
                            std::to_string(x) + "," + std::to_string(int(y + 3.5f * line)) +
                            "\nup\nframes 1\n"))
        << w.game.Errors();
    EXPECT_EQ(w.board->FirstLine(), last - 3);
}

TEST(PrivacyBoardInPlay, TheBackKeyClosesTheBoardAndLeavesTheMenuAsItWas) {
    OpenBoard w;
    ASSERT_TRUE(w.board);
    // The exit dialog follows a back press on the menu after a quarter of a second.
    ASSERT_TRUE(w.game.Play("key back\nwait 0.5\n")) << w.game.Errors();
    EXPECT_FALSE(w.game.Find("Canvas/PrivacyBoard/Board")->ActiveInHierarchy());
    EXPECT_FALSE(w.game.Find("Canvas/Exit")->ActiveInHierarchy()) << "the exit dialog came up";
    // Privacy is clicked without opening the side menu again, so this also shows that the side
    // menu stayed open under the board.
    ASSERT_TRUE(w.game.Play("click Privacy\nframes 2\nclick Close\nframes 2\n")) << w.game.Errors();
    EXPECT_FALSE(w.game.Find("Canvas/PrivacyBoard/Board")->ActiveInHierarchy());
    // The same key that brought up no dialog above must do so now; a board that went on taking the
    // back key after closing would fail here.
    ASSERT_TRUE(w.game.Play("key back\nwait 0.5\n")) << w.game.Errors();
    EXPECT_TRUE(w.game.Find("Canvas/Exit")->ActiveInHierarchy())
        << "once the board is closed the back key is the menu's again";
}

}  // namespace
}  // namespace velmora::testing
