#pragma once
// The grown-up's gate in front of every way out of the game (store pages, the privacy page, the
// share sheet, the cross-promotion offer). It asks a multiplication written in words ("Tap
// seven times three") with three number buttons: a grown-up answers at a glance, a young child
// cannot. A right answer carries out the waiting action at once; a wrong one, the cross or the
// back key closes the gate and nothing happens. One gate per scene, from
// prefabs/parental_gate.prefab.json; its dim covers the screen, so nothing behind it takes a
// press while it is open. The game's time is left as it is.
#include <functional>
#include <vector>

#include "outreach/parental_gate_answer.h"
#include "platform/core/reflection.h"

namespace velmora {

class ParentalGate : public BehaviourOf<ParentalGate> {
  public:
    static inline Ref<ParentalGate> instance;

    Ref<GameObject> Panel;  // the dim, the board, the question and the buttons
    Ref<Text> Question;
    std::vector<Ref<ParentalGateAnswer>> Answers;

    // Puts the action behind this scene's gate. A scene without a gate keeps its way out shut
    // (and says so in the log): nothing leaves the game unasked.
    static void Ask(std::function<void()> act);
    static bool AnyOpen();

    void Awake() override;
    void OnDestroy() override;

    // Shows a new question; the action waits for the answer.
    void Open(std::function<void()> act);
    bool IsOpen() const;
    // Bound to the answer buttons with their place, 0 to 2.
    void OnAnswer(int place);
    // Bound to the cross.
    void OnClose();

  private:
    void PoseQuestion();
    void Close();
    bool TakeBackKey();

    std::function<void()> waiting;
    // The factors of the last question, so that the next one is another.
    static inline int lastA = 0, lastB = 0;
};

}  // namespace velmora
