/*
 * Parses fill texts and checks which network fills on which load, and how the plan writes itself
 * back. Slashes separate the steps and commas join networks within a step. A text that cannot be
 * read gives no plan and leaves the reason in error.
 */
#include "platform/ads/fill_plan.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(FillPlan, ReadsEveryFormAndItsSteps) {
    struct Case {
        const char* text;
        std::vector<std::pair<bool, bool>> loads;  // (AdMob, IronSource) fills of loads 0, 1, 2
        // The text comes back in its shortest form, so "ironsource,admob" is written as "all".
        const char* written;
    };
    const Case cases[] = {
        {"all", {{true, true}, {true, true}, {true, true}}, "all"},
        {"none", {{false, false}, {false, false}, {false, false}}, "none"},
        {"admob", {{true, false}, {true, false}, {true, false}}, "admob"},
        {"ironsource", {{false, true}, {false, true}, {false, true}}, "ironsource"},
        {"ironsource,admob", {{true, true}, {true, true}, {true, true}}, "all"},
        // A sequence: the last step holds for every later load.
        {"none/admob", {{false, false}, {true, false}, {true, false}}, "none/admob"},
        {"all/none/ironsource",
         {{true, true}, {false, false}, {false, true}},
         "all/none/ironsource"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto plan = ParseFillPlan(c.text, error);
        // This has to stop the test on failure, because the plan is dereferenced below.
        ASSERT_TRUE(plan) << c.text << ": " << error;
        for (size_t i = 0; i < c.loads.size(); ++i) {
            // For "none/admob", load 0 takes step 0 and fills neither network. Load 2 is past the
            // end, so it takes step 1 again and fills AdMob only.
            EXPECT_EQ(plan->Fills(AdNetwork::AdMob, i), c.loads[i].first)
                << c.text << " load " << i;
            EXPECT_EQ(plan->Fills(AdNetwork::IronSource, i), c.loads[i].second)
                << c.text << " load " << i;
        }
        EXPECT_EQ(plan->Text(), c.written);
    }
}

TEST(FillPlan, RefusesWhatIsNoFillAndSaysWhy) {
    // Names are matched with their case, so "AdMob" is unknown, and one bad name spoils a list
    // whose other names are good.
    const std::pair<const char*, const char*> cases[] = {
        {"", "no fill given"},
        {"some", "unknown fill \"some\""},
        {"admob,", "empty fill"},
        {"all//none", "empty fill"},
        {"all/", "empty step"},
        {"AdMob", "unknown fill \"AdMob\""},
        {"admob,unity", "unknown fill \"unity\""},
    };
    for (auto [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(ParseFillPlan(text, error)) << text;
        // Only part of the error has to match, so the text around the expected message may change
        // freely.
        EXPECT_NE(error.find(message), std::string::npos) << text << ": " << error;
    }
}

}  // namespace
}  // namespace velmora
