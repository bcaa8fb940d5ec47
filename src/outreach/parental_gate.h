#pragma once
// The grown-up's gate in front of every way out of the game (store pages, the privacy page, the
// share sheet, the cross-promotion offer) and the grown-ups' corner. It asks a multiplication
// written in words ("What is seven times three?") whose answer has two digits, typed on a keypad
// and confirmed with the tick: a grown-up answers at a glance, a young child can neither read it
// nor guess it (random taps pass well under one try in a hundred). The right answer carries out
// the waiting action at once. A wrong or short answer closes the gate, and for the next
// retryDelay seconds (real time) the gate asks nothing: it only says to wait. The cross or the
// back key closes it too. One gate per scene, from prefabs/parental_gate.prefab.json; its dim
// covers the screen, so nothing behind it takes a press while it is open. The game's time is
// left as it is.
#include <functional>
#include <string>
#include <vector>

#include "outreach/parental_gate_answer.h"
#include "platform/core/reflection.h"

namespace velmora {

class ParentalGate : public BehaviourOf<ParentalGate> {
  public:
    static inline Ref<ParentalGate> instance;
    static constexpr int DIGITS = 2;

    Ref<GameObject> Panel;   // the dim, the board, the title, the question, entry and keypad
    Ref<Text> Question;      // the question, or the note to wait
    Ref<Text> Entry;         // the digits typed so far
    Ref<GameObject> Keypad;  // the keys: hidden while the gate waits
    // The keys: the ten digits (number 0 to 9) and the tick (number ParentalGateAnswer::ENTER).
    std::vector<Ref<ParentalGateAnswer>> Answers;
    float retryDelay = 10;  // seconds after a wrong answer before the gate asks again
    int answer = 0;         // the right answer of the question shown (in the dump)

    // Puts the action behind this scene's gate. A scene without a gate keeps its way out shut
    // (and says so in the log): nothing leaves the game unasked.
    static void Ask(std::function<void()> act);
    static bool AnyOpen();

    void Awake() override;
    void OnDestroy() override;

    // Shows a new question (or, within retryDelay of a wrong answer, the note to wait); the
    // action waits for the answer.
    void Open(std::function<void()> act);
    bool IsOpen() const;
    bool Waiting() const;
    // Bound to the keys with their number: a digit is typed, the tick checks the answer.
    void OnAnswer(int number);
    // Bound to the cross.
    void OnClose();

  private:
    void PoseQuestion();
    void ShowWaitNote();
    void Check();
    void MarkNextKey();
    void Close();
    bool TakeBackKey();

    std::function<void()> waiting;
    std::string typed;
    double asksAgainAt = 0;  // real time
    // The factors of the last question, so that the next one is another.
    static inline int lastA = 0, lastB = 0;
};

}  // namespace velmora
