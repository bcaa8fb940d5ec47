/*
 * Runs quota lines through CoresOfCpuMax and compares each answer with a core count, or with
 * nullopt where the line yields none.
 */
#include "platform/core/cpu_quota.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(CpuQuota, ACgroupQuotaIsTheCoresItGivesRoundedUp) {
    struct Case {
        const char* cpuMax;
        std::optional<unsigned> cores;
    } cases[] = {
        {"100000 100000", 1u},        {"150000 100000", 2u},
        {"50000 100000", 1u},         {"300000 100000", 3u},
        {"max 100000", std::nullopt}, {"", std::nullopt},
        {"-1 100000", std::nullopt},  // cgroup v1's "no quota", read through the same line
        {"100000 0", std::nullopt},   {"abc 100000", std::nullopt},
        {"100000", std::nullopt},     {"100000 100000 7", std::nullopt},
    };
    // Quota over period, rounded up: 150000 / 100000 is 1.5 and gives 2, while 50000 / 100000
    // gives 1.
    for (const Case& c : cases) EXPECT_EQ(CoresOfCpuMax(c.cpuMax), c.cores) << c.cpuMax;
}

}  // namespace
}  // namespace velmora
