#pragma once
// The screen shapes the in-play tests run at, and where presses over the whole view land: for
// checking that a dialog or a full-screen view takes every press but its own.
#include <string>

#include "platform/core/engine.h"
#include "platform/core/ui_input.h"
#include "support/shipped_game.h"

namespace velmora::testing {

struct Shape {
    const char* name;
    int width, height;
};
// The desktop's 16:9, a tablet's 4:3 and the widest phone's 21:9.
inline constexpr Shape SCREEN_SHAPES[] = {
    {"16:9", 1920, 1080}, {"4:3", 1440, 1080}, {"21:9", 2520, 1080}};

inline bool IsUnder(const GameObject* o, const GameObject* root) {
    for (; o; o = o->Parent())
        if (o == root) return true;
    return false;
}

// The points of a grid over the game's view whose press does not land on root or a part of it,
// each with what took it; empty when root takes them all.
inline std::string PointsNotUnder(ShippedGame& game, const GameObject* root) {
    std::string missed;
    const Rect view = game.GetEngine().MainCamera().ViewRect();
    const int columns = 24, rows = 14;
    for (int i = 0; i <= columns; ++i)
        for (int j = 0; j <= rows; ++j) {
            Vec2 p{view.x + (view.w - 1) * (i / float(columns)),
                   view.y + (view.h - 1) * (j / float(rows))};
            GameObject* hit = game.GetEngine().Ui().HitTest(p);
            if (!IsUnder(hit, root))
                missed += " (" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ": " +
                          (hit ? hit->Path() : std::string("the world")) + ")";
        }
    return missed;
}

}  // namespace velmora::testing
