#include "shell/privacy_board.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ui.h"
#include "platform/core/ui_layout.h"
#include "platform/core/words.h"
#include "platform/device/application.h"
#include "shell/shell_calls.h"

namespace velmora {

VELMORA_BEHAVIOUR(PrivacyBoard, t) {
    t.Field("Paragraphs", &PrivacyBoard::Paragraphs);
    t.Field("LineLength", &PrivacyBoard::LineLength);
    t.Field("Shown", &PrivacyBoard::Shown);
    t.Field("Board", &PrivacyBoard::Board);
    t.Field("Body", &PrivacyBoard::Body);
    t.Field("Track", &PrivacyBoard::Track);
    t.Field("Thumb", &PrivacyBoard::Thumb);
    t.Field("Published", &PrivacyBoard::Published);
    t.Method("Open", &PrivacyBoard::Open);
    t.Method("Close", &PrivacyBoard::Close);
    t.Method("ScrollUp", &PrivacyBoard::ScrollUp);
    t.Method("ScrollDown", &PrivacyBoard::ScrollDown);
}

// The policy's paragraphs, named in the prefab's "Paragraphs", and the line at its foot.
VELMORA_WORDS_USED("privacy.1", "privacy.2", "privacy.3", "privacy.4", "privacy.5", "privacy.6",
                   "privacy.published");

namespace {
constexpr int ARROW_STEP = 3;            // lines an arrow press moves
constexpr float DRAG_LINE_SHARE = 1.0f;  // a drag of one line's height moves one line
}  // namespace

namespace {

// The places a character takes on a line, and its length in bytes (UTF-8). Kana, Hangul and the
// ideographs (from U+3000) are drawn about twice as wide as a Latin letter.
int Places(const std::string& text, size_t at, size_t& bytes) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    bytes = std::min<size_t>(lead < 0x80   ? 1
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                                           : 4,
                             text.size() - at);
    return lead >= 0xE3 ? 2 : 1;
}

}  // namespace

std::vector<std::string> WrapParagraphs(const std::vector<std::string>& paragraphs, int length) {
    std::vector<std::string> lines;
    length = std::max(length, 1);
    for (const std::string& paragraph : paragraphs) {
        if (!lines.empty()) lines.emplace_back();
        const size_t first = lines.size();
        std::string rest = paragraph;
        while (true) {
            int used = 0;
            size_t at = 0, space = std::string::npos, cut = std::string::npos, bytes = 1;
            for (; at < rest.size(); at += bytes) {
                const int places = Places(rest, at, bytes);
                if (used + places > length) {
                    cut = at;
                    break;
                }
                if (rest[at] == ' ') space = at;
                used += places;
            }
            if (cut == std::string::npos) break;
            if (rest[cut] == ' ') space = cut;
            // At the last space that fits; one long word (or a script without spaces) is cut
            // between two characters, never inside one; a line holds one at least.
            size_t end = space != std::string::npos && space > 0 ? space : cut;
            if (end == 0) Places(rest, 0, end);
            lines.push_back(rest.substr(0, end));
            rest = rest.substr(end < rest.size() && rest[end] == ' ' ? end + 1 : end);
        }
        // An empty paragraph is an empty line; a paragraph cut just at its end has no more.
        if (!rest.empty() || lines.size() == first) lines.push_back(rest);
    }
    return lines;
}

void PrivacyBoard::Open() {
    PlayClick();
    // The paragraphs are string keys: the policy reads in the player's language.
    std::vector<std::string> said;
    for (const std::string& key : Paragraphs) said.push_back(Say(GetEngine(), key));
    lines = WrapParagraphs(said, LineLength);
    if (Published)
        if (auto* text = Published->GetComponent<Text>())
            if (Application* app = App(*this); app && !app->Settings().privacyPolicyUrl.empty())
                text->text = Say(GetEngine(), "privacy.published",
                                 {{"url", app->Settings().privacyPolicyUrl}});
    SetActive(Board, true);
    TakeBackKey(true);
    ScrollTo(0);
}

void PrivacyBoard::Close() {
    PlayClick();
    SetActive(Board, false);
    TakeBackKey(false);
    dragging = false;
}

void PrivacyBoard::ScrollUp() { ScrollTo(first - ARROW_STEP); }
void PrivacyBoard::ScrollDown() { ScrollTo(first + ARROW_STEP); }

void PrivacyBoard::ScrollTo(int line) {
    const int last = std::max(0, int(lines.size()) - Shown);
    first = std::clamp(line, 0, last);
    Show();
}

void PrivacyBoard::Show() {
    if (Body)
        if (auto* text = Body->GetComponent<Text>()) {
            text->text.clear();
            const int end = std::min(int(lines.size()), first + Shown);
            for (int i = first; i < end; ++i) text->text += (i > first ? "\n" : "") + lines[i];
        }
    if (!Track || !Thumb) return;
    auto* track = Track->GetComponent<RectTransform>();
    auto* thumb = Thumb->GetComponent<RectTransform>();
    if (!track || !thumb) return;
    // The thumb's share of the groove is the share of the lines on show; it runs from the top
    // of the groove (the first line) to its foot (the last).
    const float total = float(std::max<size_t>(lines.size(), 1));
    const float share = std::min(1.0f, float(Shown) / total);
    thumb->size.y = track->size.y * share;
    const int last = std::max(0, int(lines.size()) - Shown);
    const float along = last == 0 ? 0 : float(first) / float(last);
    const float travel = track->size.y - thumb->size.y;
    Vec3 at = Track->LocalPosition();
    at.y += travel / 2 - along * travel;
    Thumb->SetLocalPosition(at);
}

void PrivacyBoard::Update() {
    if (!ActiveInHierarchy(Board)) return;
    FollowDrag();
}

// A press on the text, then a move up or down, moves the text with the finger a line at a time.
void PrivacyBoard::FollowDrag() {
    Input& input = GetEngine().GetInput();
    if (!input.PointerHeld()) {
        dragging = false;
        return;
    }
    if (!Body) return;
    const Rect body = ScreenRect(GetEngine().MainCamera(), *Body.Get());
    const Vec2 at = input.PointerPosition();
    if (!dragging) {
        // Screen rectangles are y down here, as the pointer is.
        dragging =
            at.x >= body.x && at.x <= body.x + body.w && at.y >= body.y && at.y <= body.y + body.h;
        dragFrom = at.y;
        return;
    }
    const float lineHeight = body.h / float(std::max(Shown, 1)) * DRAG_LINE_SHARE;
    const int moved = int((dragFrom - at.y) / lineHeight);  // up moves the text up: later lines
    if (moved == 0) return;
    dragFrom -= float(moved) * lineHeight;
    ScrollTo(first + moved);
}

void PrivacyBoard::TakeBackKey(bool take) {
    if (take == backTaken) return;
    backTaken = take;
    Input& input = GetEngine().GetInput();
    if (!take) {
        input.SetBackKeyTaker(this, nullptr);
        return;
    }
    input.SetBackKeyTaker(this, [this] {
        if (!ActiveInHierarchy(Board)) return false;
        Close();
        return true;
    });
}

// The back key's taker holds this board: it goes with it.
void PrivacyBoard::OnDisable() { TakeBackKey(false); }
void PrivacyBoard::OnDestroy() { TakeBackKey(false); }

}  // namespace velmora
