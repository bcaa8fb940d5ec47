// JSON pointers as the loaders build them, and a value's line found through its ancestors.
#include "platform/core/json_pointer.h"

#include <gtest/gtest.h>

#include <map>

namespace velmora {
namespace {

TEST(JsonPointer, ParentsOfEveryShape) {
    struct Case {
        const char* pointer;
        const char* parent;
    };
    for (const Case& c : std::initializer_list<Case>{{"/objects/0/name", "/objects/0"},
                                                     {"/objects", ""},
                                                     {"", ""},
                                                     {"loose", ""},
                                                     {"/a~1b/c", "/a~1b"}}) {
        EXPECT_EQ(ParentPointer(c.pointer), c.parent) << c.pointer;
    }
}

TEST(JsonPointer, ChildrenEscapeSlashAndTilde) {
    EXPECT_EQ(ChildPointer("/ads", "ad/Mob~1"), "/ads/ad~1Mob~01");
    EXPECT_EQ(ChildPointer("/scenes", 2), "/scenes/2");
    EXPECT_EQ(ParentPointer(ChildPointer("/ads", "a/b")), "/ads");
}

TEST(JsonPointer, NearestLineFallsBackToTheClosestAncestor) {
    const std::map<std::string, int> lines{{"", 1}, {"/ads", 3}, {"/ads/appId", 4}};
    EXPECT_EQ(NearestLine(lines, "/ads/appId"), 4);
    EXPECT_EQ(NearestLine(lines, "/ads/unknown/deeper"), 3);
    EXPECT_EQ(NearestLine(lines, "/other"), 1);
    // A pointer that does not start at the root still ends, at the document's first line.
    EXPECT_EQ(NearestLine(std::map<std::string, int>{}, "loose"), 1);
}

}  // namespace
}  // namespace velmora
