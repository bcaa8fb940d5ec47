#pragma once
// SpriteRenderer: draws an SVG sprite in the world, tinted by colour, sorted by layer and order.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace velmora {

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
  public:
    std::string sprite;  // content-relative path, "art/feet/foam.svg"; empty draws nothing
    Color color;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool flipX = false;
    // Size in world units at scale 1; zero takes the SVG's own size at 100 pixels per unit.
    Vec2 size;
    std::string TypeName() const override { return "SpriteRenderer"; }
};

}  // namespace velmora
