#include "outreach/parental_gate.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/words.h"

namespace velmora {

VELMORA_BEHAVIOUR(ParentalGate, t) {
    t.Field("Panel", &ParentalGate::Panel);
    t.Field("Question", &ParentalGate::Question);
    t.Field("Entry", &ParentalGate::Entry);
    t.Field("Keypad", &ParentalGate::Keypad);
    t.Field("Answers", &ParentalGate::Answers);
    t.Field("retryDelay", &ParentalGate::retryDelay);
    t.Field("answer", &ParentalGate::answer);
    t.Method("OnAnswer", &ParentalGate::OnAnswer);
    t.Method("OnClose", &ParentalGate::OnClose);
}

namespace {

// Factors from 2 to 9 whose product has two digits: a grown-up knows them by heart, a reader
// of four cannot work them out, and a two-digit answer is one guess in a hundred at best.
constexpr int LOWEST_FACTOR = 2, HIGHEST_FACTOR = 9, LOWEST_PRODUCT = 10;

// The question and the factors' words come from the string tables ("number.7" is "seven").
VELMORA_WORDS_USED("gate.question", "gate.wait", "number.2", "number.3", "number.4", "number.5",
                   "number.6", "number.7", "number.8", "number.9");

std::string NumberWord(const Engine& engine, int n) {
    return Say(engine, "number." + std::to_string(n));
}

}  // namespace

void ParentalGate::Ask(std::function<void()> act) {
    ParentalGate* gate = instance.Get();
    if (!gate) {
        Log::Error("outreach", "this scene has no grown-up's gate; the way out stays shut");
        return;
    }
    gate->Open(std::move(act));
}

bool ParentalGate::AnyOpen() {
    ParentalGate* gate = instance.Get();
    return gate && gate->IsOpen();
}

void ParentalGate::Awake() {
    instance = this;
    for (const Ref<ParentalGateAnswer>& key : Answers)
        if (ParentalGateAnswer* k = key.Get(); k && k->number != ParentalGateAnswer::ENTER)
            if (Text* label = k->Label.Get()) label->text = std::to_string(k->number);
}

void ParentalGate::OnDestroy() { GetEngine().GetInput().SetBackKeyTaker(this, nullptr); }

void ParentalGate::Open(std::function<void()> act) {
    GameObject* panel = Panel.Get();
    if (!panel || Answers.empty()) {
        Log::Error("outreach", gameObject()->Path() + ": the gate has no panel or no keys");
        return;
    }
    if (GetEngine().Time().realTime < asksAgainAt) {
        // Within the pause after a wrong answer the action is dropped: nothing waits on a gate
        // that cannot be answered, and a later press asks afresh.
        waiting = nullptr;
        ShowWaitNote();
    } else {
        waiting = std::move(act);
        PoseQuestion();
    }
    panel->SetActive(true);
    GetEngine().GetInput().SetBackKeyTaker(this, [self = Ref<ParentalGate>(this)] {
        ParentalGate* gate = self.Get();
        return gate && gate->TakeBackKey();
    });
}

bool ParentalGate::IsOpen() const {
    GameObject* panel = Panel.Get();
    return panel && panel->ActiveInHierarchy();
}

bool ParentalGate::Waiting() const {
    GameObject* keypad = Keypad.Get();
    return IsOpen() && keypad && !keypad->ActiveSelf();
}

void ParentalGate::PoseQuestion() {
    Engine& engine = GetEngine();
    int a, b;
    do {
        a = engine.RandomRange(LOWEST_FACTOR, HIGHEST_FACTOR + 1);
        b = engine.RandomRange(LOWEST_FACTOR, HIGHEST_FACTOR + 1);
    } while (a * b < LOWEST_PRODUCT || (a == lastA && b == lastB));
    lastA = a;
    lastB = b;
    answer = a * b;
    typed.clear();
    if (Text* question = Question.Get())
        question->text = Say(engine, "gate.question",
                             {{"a", NumberWord(engine, a)}, {"b", NumberWord(engine, b)}});
    if (GameObject* keypad = Keypad.Get()) keypad->SetActive(true);
    if (Text* entry = Entry.Get()) entry->text = "";
    MarkNextKey();
}

void ParentalGate::ShowWaitNote() {
    answer = 0;
    typed.clear();
    if (Text* question = Question.Get()) question->text = Say(GetEngine(), "gate.wait");
    if (GameObject* keypad = Keypad.Get()) keypad->SetActive(false);
    if (Text* entry = Entry.Get()) entry->text = "";
    MarkNextKey();
}

// The key a grown-up presses next: the answer's next digit, then the tick.
void ParentalGate::MarkNextKey() {
    const std::string right = answer > 0 ? std::to_string(answer) : "";
    const bool onTrack = !right.empty() && right.starts_with(typed);
    const int next = !onTrack                      ? -1
                     : typed.size() < right.size() ? right[typed.size()] - '0'
                                                   : ParentalGateAnswer::ENTER;
    for (const Ref<ParentalGateAnswer>& key : Answers)
        if (ParentalGateAnswer* k = key.Get()) k->correct = k->number == next;
}

void ParentalGate::OnAnswer(int number) {
    if (!IsOpen() || Waiting() || number < 0 || number > ParentalGateAnswer::ENTER) return;
    if (number == ParentalGateAnswer::ENTER) {
        Check();
        return;
    }
    // The entry holds as many digits as an answer has; more are not taken.
    if (typed.size() < static_cast<size_t>(DIGITS)) typed += static_cast<char>('0' + number);
    if (Text* entry = Entry.Get()) entry->text = typed;
    MarkNextKey();
}

void ParentalGate::Check() {
    const bool right = typed == std::to_string(answer);
    std::function<void()> act = std::move(waiting);
    if (!right) asksAgainAt = GetEngine().Time().realTime + retryDelay;
    // Closed first: what the action does (a photo, an offer screen) never shows the gate.
    Close();
    if (right && act) act();
}

void ParentalGate::OnClose() { Close(); }

bool ParentalGate::TakeBackKey() {
    if (!IsOpen()) return false;
    Close();
    return true;
}

void ParentalGate::Close() {
    waiting = nullptr;
    typed.clear();
    if (GameObject* panel = Panel.Get()) panel->SetActive(false);
    GetEngine().GetInput().SetBackKeyTaker(this, nullptr);
}

}  // namespace velmora
