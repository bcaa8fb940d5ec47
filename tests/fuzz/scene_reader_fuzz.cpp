// Feeds any bytes to the scene reader as a scene file, in a content folder that holds the
// shipped scenes and prefabs (so that prefab references resolve) and the shipped art. The reader
// must give faults, never crash, hang or run out of stack or memory.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/content/scene_list.h"
#include "platform/content/scene_loader.h"
#include "platform/core/engine.h"

namespace fs = std::filesystem;

namespace {

const fs::path SHIPPED = fs::path(VELMORA_SOURCE_DIR) / "content";

// A content folder of the fuzzer's own under /tmp: links to the shipped files, and the input.
fs::path MakeContent() {
    fs::path dir = fs::temp_directory_path() / ("velmora-fuzz-" + std::to_string(getpid()));
    fs::create_directories(dir / "scenes");
    std::error_code ec;
    fs::create_directory_symlink(SHIPPED / "art", dir / "art", ec);
    for (const auto& entry : fs::directory_iterator(SHIPPED / "scenes"))
        fs::create_symlink(entry.path(), dir / "scenes" / entry.path().filename(), ec);
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path content = MakeContent();
    static velmora::ContentSettings settings = [] {
        std::vector<velmora::Fault> faults;
        velmora::ContentSettings s = velmora::ReadSceneList(SHIPPED, faults)->settings;
        s.contentDir = content;
        return s;
    }();
    std::ofstream(content / "scenes" / "fuzz.scene.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    velmora::Engine engine;
    velmora::Scene scene(engine, "Fuzz", 0);
    velmora::LoadSceneFile(settings, "fuzz.scene.json", "Fuzz", scene);
    return 0;
}
