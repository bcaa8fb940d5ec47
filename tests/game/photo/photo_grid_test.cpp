// The gallery's grid: rows from the top left, the rows in view, scrolling within the list.
#include "photo/photo_grid.h"

#include <gtest/gtest.h>

#include "game/game_world.h"

namespace velmora::testing {
namespace {

// Ten children in four columns fill three rows of 4, 4 and 2. Each row is centred on x = 0, so
// column c sits at (c - 1.5) * 400: item 0 at -600, item 3 at 600. Item 5 is column 1 of row 1,
// which gives -200 and one cell height down, -300.
TEST(PhotoGrid, LaysOutRowsAndScrollsOnlyWithinTheList) {
    GameWorld w;
    PhotoGrid* grid = nullptr;
    GameObject* list = nullptr;
    w.Load([&](Scene& s) {
        list = s.CreateObject("List");
        for (int i = 0; i < 10; ++i) s.CreateObject("Photo" + std::to_string(i), list);
        grid = list->AddComponent<PhotoGrid>();
        grid->columns = 4, grid->cellSize = {400, 300}, grid->visibleRows = 2;
    });
    auto at = [&](int i) { return list->Child(static_cast<size_t>(i))->LocalPosition(); };
    auto shown = [&](int i) { return list->Child(static_cast<size_t>(i))->ActiveSelf(); };
    EXPECT_EQ(at(0), (Vec3{-600, 0, 0}));
    EXPECT_EQ(at(3), (Vec3{600, 0, 0}));
    EXPECT_EQ(at(5), (Vec3{-200, -300, 0}));
    EXPECT_TRUE(shown(7));
    EXPECT_FALSE(shown(8)) << "the third row is out of view";

    struct Step {
        int rows;
        int firstShown;
    };
    // The steps act on one grid in turn. Three rows with two in view leave a single row to scroll,
    // so +1 shows item 4 first, +5 stays there and -9 stops at item 0.
    for (Step step : {Step{1, 4}, Step{5, 4}, Step{-9, 0}}) {
        grid->Scroll(step.rows);
        w.driver.Frames(1);
        EXPECT_TRUE(shown(step.firstShown)) << step.rows;
        if (step.firstShown > 0) {
            EXPECT_FALSE(shown(step.firstShown - 1)) << step.rows;
        }
        EXPECT_EQ(at(step.firstShown).y, 0) << step.rows;
    }
}

}  // namespace
}  // namespace velmora::testing
