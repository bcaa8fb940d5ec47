// The game binary from the outside: exit statuses, messages, the store across runs, screenshots
// and a script fed through a real pipe, on a two-scene fixture game (tests/app/data/content).
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/temp_dir.h"

extern char** environ;

namespace velmora {
namespace {

namespace fs = std::filesystem;

const std::string FIXTURE = std::string(VELMORA_SOURCE_DIR) + "/tests/app/data/content";

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string Slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Binary : public ::testing::Test {
  protected:
    test::TempDir dir{"binary"};

    // Runs the game with the arguments and the script text on its standard input.
    Outcome Run(const std::vector<std::string>& args, const std::string& input = "") {
        std::ofstream(dir / "in.txt") << input;
        std::string command = std::string("'") + VELMORA_BINARY + "'";
        for (const std::string& a : args) command += " '" + a + "'";
        command += " <'" + (dir / "in.txt").string() + "' >'" + (dir / "out.txt").string() +
                   "' 2>'" + (dir / "err.txt").string() + "'";
        Outcome o;
        int raw = std::system(command.c_str());
        o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        o.out = Slurp(dir / "out.txt");
        o.err = Slurp(dir / "err.txt");
        return o;
    }
    std::vector<std::string> Headless(std::vector<std::string> extra) {
        std::vector<std::string> args{
            "--headless", "--content", FIXTURE, "--data", (dir / "data").string(), "--seed", "7"};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
};

TEST_F(Binary, AWrongCommandLineGivesTheUsageAndStatusTwo) {
    Outcome o = Run({"--bogus"});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err.rfind("velmora: unknown option \"--bogus\"\nusage: velmora [options]\n", 0), 0u)
        << o.err;
    EXPECT_EQ(Run({"--headless"}).status, 2);
    Outcome missing = Run(Headless({"--script", (dir / "none.vms").string()}));
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot read the script"), std::string::npos);
    Outcome help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--keep-going"), std::string::npos);
}

TEST_F(Binary, AFailingLineEndsTheRunWithItsNumber) {
    Outcome o = Run(Headless({"--script", "-"}), "frames 2\ntap Nothing\ndump -\n");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("script:2: no object matches \"Nothing\"\n"), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "") << "the dump after the failure never ran";
    Outcome going = Run(Headless({"--keep-going", "--script", "-"}), "tap Nothing\ndump -\n");
    EXPECT_EQ(going.status, 1);
    EXPECT_EQ(nlohmann::json::parse(going.out)["scene"]["name"], "FirstScene");
}

TEST_F(Binary, TheStoreLastsAcrossRunsUntilFresh) {
    ASSERT_EQ(Run(Headless({"--fresh", "--script", "-"}), "pref set Music 0\n").status, 0);
    EXPECT_EQ(Run(Headless({"--script", "-"}), "until pref Music == 0 timeout 0\n").status, 0);
    Outcome fresh = Run(Headless({"--fresh", "--script", "-"}), "until not pref Music timeout 0\n");
    EXPECT_EQ(fresh.status, 0) << fresh.err;
}

// What writes cut short by a kill left in the photo folder is gone after the next start; the
// photos stay.
TEST_F(Binary, AStartClearsTheTemporaryFilesOfKilledPhotoWrites) {
    const fs::path photos = dir / "data" / "sdcard" / "DCIM" / "Velmora";
    fs::create_directories(photos);
    for (const char* name : {".velmora-writing-Velmora 1.png.999999999.0",
                             "Velmora 1.png.999999999-0.tmp", "Velmora 1.png"})
        std::ofstream(photos / name) << "half a photo";
    ASSERT_EQ(Run(Headless({"--script", "-"}), "frames 1\n").status, 0);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(photos))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Velmora 1.png"});
}

TEST_F(Binary, ScreenshotsAreThePngOfTheScreenSize) {
    std::string shot = (dir / "shots" / "first.png").string();
    Outcome o = Run(Headless({"--size", "640x360", "--script", "-"}), "screenshot " + shot + "\n");
    ASSERT_EQ(o.status, 0) << o.err;
    std::ifstream png(shot, std::ios::binary);
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 1), 3), "PNG");
    auto be32 = [&](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    EXPECT_EQ(be32(16), 640);
    EXPECT_EQ(be32(20), 360);
}

TEST_F(Binary, DrawnHeadlessFramesGoToTheFrameLog) {
    fs::path log = dir / "frames.jsonl";
    Outcome o =
        Run(Headless({"--draw", "--frame-log", log.string(), "--script", "-"}), "frames 3\n");
    ASSERT_EQ(o.status, 0) << o.err;
    std::ifstream in(log);
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        nlohmann::json frame = nlohmann::json::parse(line);
        for (const char* key :
             {"frame", "scene", "update_ms", "render_ms", "present_ms", "total_ms", "loading"})
            EXPECT_TRUE(frame.contains(key)) << key << " in " << line;
        EXPECT_EQ(frame["scene"], "FirstScene");
        EXPECT_GT(frame["render_ms"].get<double>(), 0) << "--draw draws every frame: " << line;
    }
    EXPECT_EQ(lines, 3) << "the frames the script ran";
    Outcome unwritable =
        Run(Headless({"--frame-log", (dir / "no" / "such" / "f.jsonl").string(), "--script", "-"}));
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("cannot write the frame log"), std::string::npos)
        << unwritable.err;
}

TEST_F(Binary, TheContentCheckReportsEveryFault) {
    Outcome good = Run({"--check", "--content", FIXTURE});
    EXPECT_EQ(good.status, 0) << good.out;
    fs::copy(FIXTURE, dir / "content",
             fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::remove(dir / "content" / "scenes" / "second_scene.scene.json");
    Outcome bad = Run({"--check", "--content", (dir / "content").string()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("no scene file \"second_scene.scene.json\""), std::string::npos)
        << bad.out;
}

// Starts the game with pipes on its standard input and output.
struct Piped {
    pid_t pid = -1;
    FILE* in = nullptr;
    FILE* out = nullptr;
    explicit Piped(std::vector<std::string> args) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        args.insert(args.begin(), VELMORA_BINARY);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn(&pid, VELMORA_BINARY, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        in = fdopen(toChild[1], "w");
        out = fdopen(fromChild[0], "r");
    }
    void Send(const std::string& line) {
        std::fputs(line.c_str(), in);
        std::fflush(in);
    }
    std::string ReadLine() {
        std::string line;
        for (int c; (c = std::fgetc(out)) != EOF && c != '\n';) line += static_cast<char>(c);
        return line;
    }
    int Finish() {
        std::fclose(in);
        std::fclose(out);
        int raw = 0;
        waitpid(pid, &raw, 0);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
};

TEST_F(Binary, AnotherProgramDrivesTheGameLineByLine) {
    Piped game(Headless({"--script", "-"}));
    ASSERT_GT(game.pid, 0);
    game.Send("dump -\n");
    nlohmann::json first = nlohmann::json::parse(game.ReadLine());
    EXPECT_EQ(first["frame"], 1);
    // The answer to the first line came while the input was still open; now act on it.
    game.Send("frames 59\ndump -\n");
    nlohmann::json second = nlohmann::json::parse(game.ReadLine());
    EXPECT_EQ(second["frame"], 60);
    EXPECT_DOUBLE_EQ(second["time"].get<double>(), 1.0);
    game.Send("quit\n");
    EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace velmora
