#include "platform/core/xml_attribute.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(XmlAttribute, ReadsAnAttributeByItsOwnNameOnly) {
    struct Case {
        const char* tag;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"<svg width=\"40\" height='30'>", "width", "40"},
        {"<svg width=\"40\" height='30'>", "height", "30"},
        {"<svg\n\twidth =\n \"12px\">", "width", "12px"},          // spaces around '='
        {"<use xlink:href=\"#leaf\"/>", "href", "#leaf"},          // a namespace prefix
        {"<rect stroke-width=\"3\" width=\"9\"/>", "width", "9"},  // not a longer name's end
        {"<rect stroke-width=\"3\"/>", "width", ""},               // only a longer name
        {"<svg width=\"40>", "width", ""},                         // quotes never closed
        {"<svg width=40>", "width", ""},                           // no quotes at all
        {"<svg viewBox=\"0 0 10 10\">", "width", ""},              // absent
    };
    for (const Case& c : cases)
        EXPECT_EQ(XmlAttribute(c.tag, c.name), c.value) << c.tag << " / " << c.name;
}

}  // namespace
}  // namespace velmora
