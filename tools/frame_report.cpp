// frame_report LOG [WxH]: sums a frame log by scene and gives each median as a multiple of a
// memcpy of one frame (RGBA, 1920x1080 unless given), measured here in the same run, so the
// figures compare across machines and across a machine shared with other work.
#include "app/frame_report.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

double MedianMemcpyMs(size_t bytes) {
    std::vector<unsigned char> from(bytes, 1), to(bytes, 0);
    std::vector<double> ms;
    for (int i = 0; i < 51; ++i) {
        from[size_t(i) % bytes] = static_cast<unsigned char>(i);
        auto start = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::nth_element(ms.begin(), ms.begin() + 25, ms.end());
    return to[0] == 255 ? 0 : ms[25];  // reading the copy keeps it from being optimised away
}

}  // namespace

int main(int argc, char** argv) {
    int width = 1920, height = 1080;
    if (argc < 2 || argc > 3 ||
        (argc == 3 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2)) {
        std::cerr << "usage: frame_report LOG [WxH]\n";
        return 2;
    }
    std::ifstream log(argv[1]);
    if (!log) {
        std::cerr << "frame_report: cannot read " << argv[1] << "\n";
        return 2;
    }
    std::string error;
    auto scenes = velmora::SummariseFrameLog(log, error);
    if (!error.empty()) {
        std::cerr << "frame_report: " << argv[1] << ": " << error << "\n";
        return 1;
    }
    std::cout << velmora::FormatFrameReport(scenes, MedianMemcpyMs(size_t(width) * height * 4));
    return 0;
}
