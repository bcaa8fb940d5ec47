#include "outreach/parental_gate.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/words.h"

namespace velmora {

VELMORA_BEHAVIOUR(ParentalGate, t) {
    t.Field("Panel", &ParentalGate::Panel);
    t.Field("Question", &ParentalGate::Question);
    t.Field("Answers", &ParentalGate::Answers);
    t.Method("OnAnswer", &ParentalGate::OnAnswer);
    t.Method("OnClose", &ParentalGate::OnClose);
}

namespace {

// Factors from 2 to 9: products a grown-up knows by heart, questions a reader of four cannot.
constexpr int LOWEST_FACTOR = 2, HIGHEST_FACTOR = 9;
// The question and the factors' words come from the string tables ("number.7" is "seven").
VELMORA_WORDS_USED("gate.question", "number.2", "number.3", "number.4", "number.5", "number.6",
                   "number.7", "number.8", "number.9");

std::string NumberWord(const Engine& engine, int n) {
    return Say(engine, "number." + std::to_string(n));
}

// Two wrong answers close to the right one, so that the size of a number gives nothing away.
std::vector<int> WrongAnswers(Engine& engine, int a, int b) {
    std::vector<int> near = {a * (b + 1), a * (b - 1), (a + 1) * b,
                             (a - 1) * b, a * b + 1,   a * b - 1};
    std::erase_if(near, [&](int n) { return n <= 1 || n == a * b; });
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    std::vector<int> picked;
    while (picked.size() < 2) {
        int i = engine.RandomRange(0, static_cast<int>(near.size()));
        picked.push_back(near[i]);
        near.erase(near.begin() + i);
    }
    return picked;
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

void ParentalGate::Awake() { instance = this; }

void ParentalGate::OnDestroy() { GetEngine().GetInput().SetBackKeyTaker(this, nullptr); }

void ParentalGate::Open(std::function<void()> act) {
    GameObject* panel = Panel.Get();
    if (!panel || Answers.empty()) {
        Log::Error("outreach", gameObject()->Path() + ": the gate has no panel or no answers");
        return;
    }
    waiting = std::move(act);
    PoseQuestion();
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

void ParentalGate::PoseQuestion() {
    Engine& engine = GetEngine();
    int a, b;
    do {
        a = engine.RandomRange(LOWEST_FACTOR, HIGHEST_FACTOR + 1);
        b = engine.RandomRange(LOWEST_FACTOR, HIGHEST_FACTOR + 1);
    } while (a == lastA && b == lastB);
    lastA = a;
    lastB = b;
    if (Text* question = Question.Get())
        question->text = Say(engine, "gate.question",
                             {{"a", NumberWord(engine, a)}, {"b", NumberWord(engine, b)}});

    std::vector<int> numbers = WrongAnswers(engine, a, b);
    int rightPlace = engine.RandomRange(0, static_cast<int>(Answers.size()));
    numbers.insert(numbers.begin() + std::min(rightPlace, static_cast<int>(numbers.size())), a * b);
    for (size_t i = 0; i < Answers.size(); ++i) {
        ParentalGateAnswer* answer = Answers[i].Get();
        if (!answer) continue;
        answer->number = i < numbers.size() ? numbers[i] : 0;
        answer->correct = answer->number == a * b;
        if (Text* label = answer->Label.Get()) label->text = std::to_string(answer->number);
    }
}

void ParentalGate::OnAnswer(int place) {
    if (!IsOpen() || place < 0 || place >= static_cast<int>(Answers.size())) return;
    ParentalGateAnswer* answer = Answers[place].Get();
    bool right = answer && answer->correct;
    std::function<void()> act = std::move(waiting);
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
    if (GameObject* panel = Panel.Get()) panel->SetActive(false);
    GetEngine().GetInput().SetBackKeyTaker(this, nullptr);
}

}  // namespace velmora
