#include "platform/device/web_address.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// The browser cannot show a store's market address; it gets the store's web page instead.
TEST(BrowserAddress, AMarketPageBecomesTheStoresWebPageAndOtherAddressesStay) {
    struct Case {
        const char* given;
        const char* expected;
    };
    const Case cases[] = {
        {"market://details?id=com.example.velmora",
         "https://play.google.com/store/apps/details?id=com.example.velmora"},
        {"market://details?id=a&hl=en", "https://play.google.com/store/apps/details?id=a&hl=en"},
        {"https://example.com/privacy", "https://example.com/privacy"},
        {"market://search?q=velmora", "market://search?q=velmora"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(BrowserAddress(c.given), c.expected) << c.given;
}

}  // namespace
}  // namespace velmora
