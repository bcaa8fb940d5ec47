#pragma once
// The two nail files, second and third stages of the pedicure: each files the ten overlays of
// its tag, one nail sound each, and gives them its finished colour; at the tenth the bar moves to
// the stage's target and the next tool is offered. One behaviour for both; each is registered
// under the name the scene file uses.
#include <string>

#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora {

// What sets the two files apart.
struct NailFileKind {
    const char* overlayTag;  // the tag of the ten overlays it files
    Color filed;             // an overlay's colour once filed
    float target;            // the bar's target at the tenth nail
    bool opensGateAtTen;     // the loop gate is left open for the next tool
    bool zeroColor;          // content may call ZeroColor by name
};

class NailFile : public Behaviour {
  public:
    Ref<GameObject> NextTool;
    float cleaningSpeed = 0.02f;
    Ref<Image> NextLvlImg;

    void OnTriggerStay(Collider2D& other) override;
    // Starts the progress routine once the tenth nail is filed.
    void CheckCount(int count);
    // The filed look of an overlay.
    void ChangeColor(GameObject* obj);
    // Opens the loop gate and stops the current effect.
    void StophSound();
    // Makes an overlay invisible again (white, alpha 0); content calls it with the overlay's
    // name (an animation event or a button's argument).
    void ZeroColor(GameObject* obj);
    void ZeroColorNamed(std::string overlay);

    const NailFileKind& Kind() const { return *kind; }

  protected:
    explicit NailFile(const NailFileKind& kind) : kind(&kind) {}

  private:
    Routine FillIt(float value);

    const NailFileKind* kind;
    int count = 0;
};

// The first file: overlays tagged "NailFileNails", filed to a light grey.
class TurpijaTrigger final : public BehaviourOf<TurpijaTrigger, NailFile> {
  public:
    TurpijaTrigger();
};

// The second file: overlays tagged "NailFile1Nails", filed to a clean white.
class Turpija1Trigger final : public BehaviourOf<Turpija1Trigger, NailFile> {
  public:
    Turpija1Trigger();
};

}  // namespace velmora
