#pragma once
// The pedicure's skin tools, fourth to sixth stages: the slide cleaner wipes away the ten loose
// flakes named "ExtraSkin1", the skin remover takes off the ten cuticle bits named "ExtraSkin"
// and shows what lies under them, the tweezers pluck the ten marks tagged "Wound" with a looping
// sound. Each counts its spots; at the tenth the bar moves to the stage's target and the next
// tool is offered, and the whole tool (the parent of the behaviour's object) leaves. One
// behaviour for the three; each is registered under the name the scene file uses.
#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora {

class SpotCleaner;

// What sets the three tools apart.
struct SpotCleanerKind {
    const char* spot;  // the name, or the tag, of its ten spots
    bool byTag;
    bool onContactBegin;  // works when a contact begins; else on every step while it lasts
    // One step of work on a spot; true when the spot has just been cleared.
    bool (*clean)(SpotCleaner& tool, GameObject& spot);
    float target;  // the bar's target at the tenth spot
    // The tweezers: their looping sound ends with any contact, their progress check runs on
    // every step of work, their hand-over also opens the next tool's first child, and the
    // scene sets their cleaningSpeed.
    bool loops;
};

class SpotCleaner : public Behaviour {
  public:
    // Alpha taken from a mark on every step of the tweezers' contact.
    float cleaningSpeed = 0.02f;
    Ref<GameObject> NextTool;
    Ref<Image> NextLvlImg;

    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerStay(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;

    const SpotCleanerKind& Kind() const { return *kind; }

  protected:
    explicit SpotCleaner(const SpotCleanerKind& kind) : kind(&kind) {}

  private:
    bool IsSpot(const GameObject& other) const;
    void Work(GameObject& spot);
    Routine FillIt(float value);

    const SpotCleanerKind* kind;
    int count = 0;
};

class SlideCleaner final : public BehaviourOf<SlideCleaner, SpotCleaner> {
  public:
    SlideCleaner();
};

class RemoveExtraSkin final : public BehaviourOf<RemoveExtraSkin, SpotCleaner> {
  public:
    RemoveExtraSkin();
};

class TweesersCol final : public BehaviourOf<TweesersCol, SpotCleaner> {
  public:
    TweesersCol();
};

}  // namespace velmora
