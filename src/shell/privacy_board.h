#pragma once
// The privacy policy, read inside the game on a board of its own: the policy's paragraphs,
// wrapped to the board's width, a few lines at a time, scrolled by the arrow buttons, by dragging
// on the text or by the back key closing it. Nothing of it needs the network; the address where
// the policy is also published (the build's privacyPolicyUrl) is shown at its foot.
//
// A reusable piece: put prefabs/privacy_board.prefab.json under a canvas and bind a button to
// PrivacyBoard.Open on it.
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"

namespace velmora {

class PrivacyBoard : public BehaviourOf<PrivacyBoard> {
  public:
    std::vector<std::string> Paragraphs;
    int LineLength = 56;    // letters on a line of the body at its size
    int Shown = 12;         // lines on show at once
    Ref<GameObject> Board;  // the board and everything on it, shown by Open
    Ref<GameObject> Body;   // the text on show
    Ref<GameObject> Track;  // the scroll bar's groove, and its thumb on it
    Ref<GameObject> Thumb;
    Ref<GameObject> Published;  // "Also published at ..." at the foot

    void Open();
    void Close();
    void ScrollUp();
    void ScrollDown();
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // For tests and the grown-ups' corner: the first line on show and how many there are.
    int FirstLine() const { return first; }
    int LineCount() const { return int(lines.size()); }

  private:
    void ScrollTo(int line);
    void Show();
    void FollowDrag();
    void TakeBackKey(bool take);

    std::vector<std::string> lines;
    int first = 0;
    bool dragging = false;
    float dragFrom = 0;  // the pointer's height where the drag last moved the text, screen pixels
    bool backTaken = false;
};

// The paragraphs broken into lines of at most `length` letters, at spaces where there are any,
// with an empty line between paragraphs.
std::vector<std::string> WrapParagraphs(const std::vector<std::string>& paragraphs, int length);

}  // namespace velmora
