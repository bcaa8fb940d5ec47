// Desktop (Linux) form of the usable cores: the affinity mask and the cgroup's CPU quota.
#include "platform/core/usable_cores.h"

#include <sched.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>

#include "platform/core/cpu_quota.h"

namespace velmora {
namespace {

std::string FirstLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

unsigned AffinityCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return std::thread::hardware_concurrency();
    return unsigned(CPU_COUNT(&set));
}

// The cgroup v2 folder the process is in ("0::/user.slice/..." in /proc/self/cgroup).
std::string CgroupFolder() {
    std::ifstream file("/proc/self/cgroup");
    for (std::string line; std::getline(file, line);)
        if (line.starts_with("0::")) return "/sys/fs/cgroup" + line.substr(3);
    return "/sys/fs/cgroup";
}

// The quota of the cgroup the process is in (v2, then v1), if it has one.
std::optional<unsigned> QuotaCores() {
    if (auto v2 = CoresOfCpuMax(FirstLine(CgroupFolder() + "/cpu.max"))) return v2;
    std::string quota = FirstLine("/sys/fs/cgroup/cpu/cpu.cfs_quota_us");
    std::string period = FirstLine("/sys/fs/cgroup/cpu/cpu.cfs_period_us");
    if (quota.empty() || period.empty()) return std::nullopt;
    return CoresOfCpuMax(quota + " " + period);
}

}  // namespace

unsigned UsableCores() {
    unsigned cores = std::max(1u, AffinityCores());
    if (auto quota = QuotaCores()) cores = std::min(cores, *quota);
    return std::max(1u, cores);
}

}  // namespace velmora
