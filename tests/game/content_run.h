#pragma once
// One run of the whole game on the real content, headless, with a fresh data folder of its own
// that goes with it.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_session.h"

namespace velmora::testing {

struct ContentRun {
    std::filesystem::path data;
    std::unique_ptr<GameSession> session;

    explicit ContentRun(const std::string& name, unsigned seed, const std::string& language = "en")
        : data(std::filesystem::temp_directory_path() /
               ("velmora-" + name + "-" + language + "-" + std::to_string(::getpid()))) {
        Options options;
        options.headless = true;
        options.dataDir = data.string();
        options.fresh = true;
        options.seedGiven = true;
        options.seed = seed;
        options.contentDir = std::string(VELMORA_SOURCE_DIR) + "/content";
        // The same words whatever the machine's own language is (English unless asked).
        options.language = language;
        session = std::make_unique<GameSession>(options);
    }
    ~ContentRun() {
        session.reset();
        std::filesystem::remove_all(data);
    }
    Engine& GetEngine() { return session->GetEngine(); }
};

}  // namespace velmora::testing
