#pragma once
// A cgroup's CPU quota as a number of cores, from the files Linux gives it (see usable_cores.h).
#include <optional>
#include <string_view>

namespace velmora {

// The cores a cgroup v2 "cpu.max" line allows ("150000 100000": two, rounded up), or none for
// "max" (no quota) or a line that cannot be read.
std::optional<unsigned> CoresOfCpuMax(std::string_view cpuMax);
// The same for cgroup v1's cpu.cfs_quota_us and cpu.cfs_period_us (a quota of -1: none).
std::optional<unsigned> CoresOfCfsQuota(long long quotaMicros, long long periodMicros);

}  // namespace velmora
