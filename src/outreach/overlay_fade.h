#pragma once
// An alpha multiplier that moves to a target over a number of real-time seconds: the fade
// overlay's image and caption each have one, so their fades go on while the game is paused.
namespace velmora {

class OverlayFade {
  public:
    float Value() const { return value; }
    // At once, ending any fade under way.
    void Set(float alpha);
    // From the current value to target over seconds (at once when seconds is 0 or less).
    void FadeTo(float target, float seconds);
    // Moves on by the frame's real time; true while a fade is under way.
    bool Advance(float realDelta);

  private:
    float value = 1, from = 1, to = 1, duration = 0, elapsed = 0;
    bool fading = false;
};

}  // namespace velmora
