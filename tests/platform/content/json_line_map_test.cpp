// The line map: every value of a document with comments and tricky strings finds its line.
#include "platform/content/json_line_map.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Comments and strings hold brackets, slashes and quotes that must not confuse the scan.
constexpr const char* DOCUMENT = R"({
  // a line comment with "quotes" and { braces
  "name": "a \"quoted\" // not a comment",
  /* a block comment
     over two lines [ ] */ "objects": [
    {"name": "A/B", "size": [1,
                            2]},
    "x~y"
  ],
  "we/ird~key": {"inner": null},
  "empty": {}, "last": [[], [3]]
})";

TEST(JsonLineMap, MapsEveryPointerToItsLine) {
    const struct {
        const char* pointer;
        int line;
    } cases[] = {
        {"", 1},
        {"/name", 3},
        {"/objects", 5},
        {"/objects/0", 6},
        {"/objects/0/name", 6},
        {"/objects/0/size/1", 7},
        {"/objects/1", 8},
        {"/we~1ird~0key", 10},
        {"/we~1ird~0key/inner", 10},
        {"/empty", 11},
        {"/last/1/0", 11},
        // Not in the document: the nearest ancestor's line.
        {"/objects/0/components/3/sprite", 6},
        {"/nothing", 1},
    };
    JsonLineMap map = JsonLineMap::Scan(DOCUMENT);
    for (auto& c : cases) EXPECT_EQ(map.LineOf(c.pointer), c.line) << c.pointer;
}

TEST(JsonLineMap, StopsSafelyOnBrokenText) {
    for (const char* text : {"", "{", "{\"a\": [1, 2", "[,,,]", "{\"a\" 1}", "\"open", "/* open"}) {
        JsonLineMap map = JsonLineMap::Scan(text);
        EXPECT_GE(map.LineOf("/a/0"), 1) << text;
    }
}

TEST(JsonLineMap, PositionCountsLinesAndColumnsFromOne) {
    EXPECT_EQ(JsonLineMap::Position("ab\ncd", 0), std::make_pair(1, 1));
    EXPECT_EQ(JsonLineMap::Position("ab\ncd", 4), std::make_pair(2, 2));
}

TEST(JsonLineMap, ChildPointersEscapeSlashAndTilde) {
    EXPECT_EQ(ChildPointer("/a", "b/c~d"), "/a/b~1c~0d");
    EXPECT_EQ(ChildPointer("", 3), "/3");
}

}  // namespace
}  // namespace velmora
