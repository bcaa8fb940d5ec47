// The game binary from the outside: exit statuses, messages, the store across runs, screenshots
// and a script fed through a real pipe, on a two-scene fixture game (tests/app/data/content).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/run_binary.h"
#include "support/temp_dir.h"

// Runs the built game as a child process and judges it by exit status, output and the files it
// leaves. Most tests go through the Binary fixture, which gives each one its own temporary folder
// and a standard set of headless arguments, feeds a whole script at once and waits for the end.
// Piped is for tests that must talk to a game while it runs, or have two copies alive together.
// Runs within one test share the data folder, so what one run stores is there for the next.
extern char** environ;

namespace velmora {
namespace {

namespace fs = std::filesystem;

const std::string FIXTURE = std::string(VELMORA_SOURCE_DIR) + "/tests/app/data/content";

using testing::Outcome;
using testing::Slurp;

class Binary : public ::testing::Test {
  protected:
    // Made anew for each test, so a store, lock or leftover file cannot reach the next test.
    test::TempDir dir{"binary"};

    // Runs the game with the arguments and the script text on its standard input.
    Outcome Run(const std::vector<std::string>& args, const std::string& input = "") {
        return testing::RunBinary(dir.Path(), args, input);
    }
    // The fixed arguments come first and the test's own after them. The data folder is the same on
    // each call and --fresh is not included, so a test that wants an empty store has to ask for
    // it.
    std::vector<std::string> Headless(std::vector<std::string> extra) {
        std::vector<std::string> args{
            "--headless", "--content", FIXTURE, "--data", (dir / "data").string(), "--seed", "7"};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
};

TEST_F(Binary, AWrongCommandLineGivesTheUsageAndStatusTwo) {
    Outcome o = Run({"--bogus"});
    // Status 2 means the command line was refused; a run that started and then failed ends with 1.
    EXPECT_EQ(o.status, 2);
    // rfind with position 0 can only match at the very start, so this asks that the message comes
    // first on the error stream, with the usage right after it.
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

TEST_F(Binary, BadCommandLinesAndScriptsAreClearErrorsThatTouchNoData) {
    fs::create_directories(dir / "folder");
    // Opening a pipe for writing blocks until somebody reads it, and nobody reads this one. A dump
    // that opened it before looking at its kind would hang here.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int status;
        std::string message;
    };
    const std::string folder = (dir / "folder").string(), pipe = (dir / "pipe").string();
    // The cases with status 2 stand before those with status 1 because all share one data folder,
    // which a run that gets as far as its script may create. Moved after such a run, a status 2
    // case would fail the check that the folder does not exist. /dev/zero never ends and has no
    // newline, so only the limit on a line's length stops the reading.
    const Case cases[] = {
        {{"--data", ""}, "", 2, "velmora: --data wants a path, got an empty one"},
        {{"--content", ""}, "", 2, "velmora: --content wants a path, got an empty one"},
        {{"--script", ""}, "", 2, "velmora: --script wants a path, got an empty one"},
        {Headless({"--script", folder}), "", 2, "velmora: the script " + folder + " is a folder"},
        {Headless({"--script", "/dev/zero"}), "", 1,
         "script:1: the line is longer than 16384 bytes"},
        {Headless({"--script", "-"}), "dump " + folder + "\n", 1,
         "script:1: dump: cannot write " + folder + ": it is not a regular file"},
        {Headless({"--script", "-"}), "dump " + pipe + "\n", 1,
         "script:1: dump: cannot write " + pipe + ": it is not a regular file"},
        {Headless({"--script", "-"}), "screenshot " + folder + "\n", 1,
         "script:1: screenshot: cannot write " + folder + ": it is not a regular file"},
    };
    for (const Case& c : cases) {
        std::string line;
        // The arguments joined into one text serve as the label that tells which case failed.
        for (const std::string& a : c.args) line += a + " ";
        Outcome o = Run(c.args, c.input);
        EXPECT_EQ(o.status, c.status) << line << o.err;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << line << o.err;
        if (c.status == 2) {
            EXPECT_FALSE(fs::exists(dir / "data")) << line;
        }
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder")) << "a folder was replaced";
}

// A bare name has no folder part to create or to write beside, a case of its own for the code that
// makes folders. The last argument is the folder the game is started in.
TEST_F(Binary, ADumpToABareFileNameLandsInTheCurrentFolder) {
    fs::create_directories(dir / "here");
    Outcome o = testing::RunBinary(dir.Path(), Headless({"--script", "-"}), "dump state.json\n",
                                   dir / "here");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(nlohmann::json::parse(Slurp(dir / "here" / "state.json"))["frame"], 1);
}

TEST_F(Binary, AFailingLineEndsTheRunWithItsNumber) {
    Outcome o = Run(Headless({"--script", "-"}), "frames 2\ntap Nothing\ndump -\n");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("script:2: no object matches \"Nothing\"\n"), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "") << "the dump after the failure never ran";
    Outcome going = Run(Headless({"--keep-going", "--script", "-"}), "tap Nothing\ndump -\n");
    // With --keep-going the later lines run, yet the status still reports the failure.
    EXPECT_EQ(going.status, 1);
    EXPECT_EQ(nlohmann::json::parse(going.out)["scene"]["name"], "FirstScene");
}

TEST_F(Binary, TheStoreLastsAcrossRunsUntilFresh) {
    // The first run stores the value, the second finds it without --fresh, and the third, with
    // --fresh, must no longer see it. The exit status of each until line is the answer.
    ASSERT_EQ(Run(Headless({"--fresh", "--script", "-"}), "pref set Music 0\n").status, 0);
    EXPECT_EQ(Run(Headless({"--script", "-"}), "until pref Music == 0 timeout 0\n").status, 0);
    Outcome fresh = Run(Headless({"--fresh", "--script", "-"}), "until not pref Music timeout 0\n");
    EXPECT_EQ(fresh.status, 0) << fresh.err;
}

// --fresh on a folder that cannot be emptied (read-only) says so and does not start on the old
// store as if it were new.
TEST_F(Binary, FreshOnAFolderThatCannotBeEmptiedIsRefused) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    // A read-only mount is used because root, which the mount needs anyway, is not held back by
    // file permissions.
    if (mount("velmora-test", data.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a small disk here (needs root)";
    ASSERT_EQ(Run(Headless({"--script", "-"}), "pref set Music 0\n").status, 0);
    // The remount keeps the files already there, so the store written by the run above is present
    // but cannot be removed.
    ASSERT_EQ(mount("velmora-test", data.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, ""), 0);
    Outcome fresh = Run(Headless({"--fresh", "--script", "-"}), "until not pref Music timeout 0\n");
    // Unmounted before the checks so that the temporary folder can be removed whatever they find.
    // MNT_DETACH takes the mount out of the tree even if something still uses it.
    umount2(data.c_str(), MNT_DETACH);
    EXPECT_EQ(fresh.status, 1);
    EXPECT_NE(fresh.err.find("velmora: --fresh cannot empty the data folder: cannot remove " +
                             (data / "prefs.sqlite").string() + ": Read-only file system"),
              std::string::npos)
        << fresh.err;
}

// What writes cut short by a kill left anywhere in the data folder is gone after the next start,
// whatever process now has the number in its name (the folder's lock says the writer is gone);
// the photos and other files stay.
TEST_F(Binary, AStartClearsTheTemporaryFilesOfKilledWrites) {
    const fs::path data = dir / "data";
    const fs::path photos = data / "sdcard" / "DCIM" / "Velmora";
    // The test's own process number is certainly in use while the game runs, whereas 999999999 is
    // above what Linux hands out. A cleaner that spared the files of living processes would leave
    // the first kind behind.
    const std::string running = std::to_string(getpid());
    // Three depths of the data folder are covered: the top, the picture cache and the photo folder
    // below sdcard.
    const std::vector<std::pair<fs::path, std::vector<std::string>>> folders = {
        {photos,
         {".velmora-writing-Velmora 1.png.999999999.0", "Velmora 1.png.999999999-0.tmp",
          ".velmora-writing-Velmora 2.png." + running + ".0"}},
        {data, {".velmora-writing-notifications.json.1.3"}},
        {data / "cache" / "pictures", {".velmora-writing-a.png." + running + ".1"}},
    };
    for (const auto& [folder, names] : folders) {
        fs::create_directories(folder);
        for (const std::string& name : names) std::ofstream(folder / name) << "cut short";
    }
    std::ofstream(photos / "Velmora 1.png") << "a photo";
    ASSERT_EQ(Run(Headless({"--script", "-"}), "frames 1\n").status, 0);
    std::vector<std::string> left;
    // The search goes through the whole tree, so a leftover counts at whatever depth it lies.
    for (const auto& entry : fs::recursive_directory_iterator(data))
        if (entry.is_regular_file() &&
            entry.path().filename().string().find("velmora-writing") != std::string::npos)
            left.push_back(entry.path().filename().string());
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_EQ(left, std::vector<std::string>{}) << left.front();
    EXPECT_TRUE(fs::exists(photos / "Velmora 1.png"));
}

TEST_F(Binary, ScreenshotsAreThePngOfTheScreenSize) {
    // The shots folder does not exist yet, so the command has to create it.
    std::string shot = (dir / "shots" / "first.png").string();
    Outcome o = Run(Headless({"--size", "640x360", "--script", "-"}), "screenshot " + shot + "\n");
    ASSERT_EQ(o.status, 0) << o.err;
    std::ifstream png(shot, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte
    // type, then width at byte 16 and height at byte 20. Twenty-four bytes therefore reach just
    // past the height.
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    // The signature's first byte is not a letter, so the name is read from the second.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 1), 3), "PNG");
    // PNG numbers have the highest byte first. A width of 640 is stored as 0, 0, 2, 128, which
    // gives 2 * 256 + 128.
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
    // Only the frames asked for by the script are logged, one line each.
    EXPECT_EQ(lines, 3) << "the frames the script ran";
    // The folder for this log does not exist and is not created for it, so the failure comes on
    // opening.
    Outcome unwritable =
        Run(Headless({"--frame-log", (dir / "no" / "such" / "f.jsonl").string(), "--script", "-"}));
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("cannot write the frame log"), std::string::npos)
        << unwritable.err;
    // A log the disk cannot take (full) is a failed run, not a quiet one.
    Outcome full = Run(Headless({"--frame-log", "/dev/full", "--script", "-"}), "frames 3\n");
    // /dev/full opens normally and refuses each write, so this reaches the failure that comes
    // after a successful open.
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("the frame log /dev/full is incomplete: No space left on device"),
              std::string::npos)
        << full.err;
}

TEST_F(Binary, TheContentCheckReportsEveryFault) {
    Outcome good = Run({"--check", "--content", FIXTURE});
    EXPECT_EQ(good.status, 0) << good.out;
    // Work on a copy, since a file is about to be removed. Links are copied as links and not
    // followed.
    fs::copy(FIXTURE, dir / "content",
             fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    // The scene list still names this file, which is the fault the check has to find.
    fs::remove(dir / "content" / "scenes" / "second_scene.scene.json");
    Outcome bad = Run({"--check", "--content", (dir / "content").string()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("no scene file \"second_scene.scene.json\""), std::string::npos)
        << bad.out;
    // A sound no scene names (code plays it) is named too, once.
    fs::create_directories(dir / "content" / "audio");
    // The text differs from a WAV's opening RIFF in its fourth byte.
    std::ofstream(dir / "content" / "audio" / "cut.wav") << "RIFX, not a sound";
    Outcome unnamed = Run({"--check", "--content", (dir / "content").string()});
    const std::string line = (dir / "content" / "audio" / "cut.wav").string() +
                             ": it is not a WAV sound (its first bytes are not one's)\n";
    EXPECT_NE(unnamed.out.find(line), std::string::npos) << unnamed.out;
    // The first and the last place of the line are the same only if it occurs once.
    EXPECT_EQ(unnamed.out.find(line), unnamed.out.rfind(line)) << "named once";
}

// Starts the game with pipes on its standard input and output.
struct Piped {
    // Stays -1 if a pipe cannot be made, which is why the tests look at pid before they send
    // anything.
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
        // The child must not keep the parent's ends. Holding the write end of its own input, it
        // would never see that input end.
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        args.insert(args.begin(), VELMORA_BINARY);
        // The pointers lead into the strings of args, which is taken by value and not changed
        // after this, so they stay valid for the spawn. The list has to end with a null pointer.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn(&pid, VELMORA_BINARY, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        // If the parent kept this write end, reading the game's output would never reach its end,
        // even after the game has gone.
        close(fromChild[1]);
        in = fdopen(toChild[1], "w");
        out = fdopen(fromChild[0], "r");
    }
    void Send(const std::string& line) {
        std::fputs(line.c_str(), in);
        // A stream on a pipe is buffered. Without the flush the line would stay here, and a
        // ReadLine waiting for its answer would wait for ever.
        std::fflush(in);
    }
    // Blocks until a whole line has come. At the end of the output it returns what it has so far,
    // possibly nothing.
    std::string ReadLine() {
        std::string line;
        // c is an int so that EOF stays distinct from each byte value.
        for (int c; (c = std::fgetc(out)) != EOF && c != '\n';) line += static_cast<char>(c);
        return line;
    }
    int Finish() {
        // The input is closed before the wait: a game still reading its script sees the end and
        // can finish, where waiting first could hang both sides.
        std::fclose(in);
        std::fclose(out);
        int raw = 0;
        waitpid(pid, &raw, 0);
        // A child ended by a signal has no exit status and gives -1, which no normal exit can
        // return.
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
    // The first dump was at frame 1, and 59 more make 60, which at 60 frames a second is one
    // second of game time.
    EXPECT_EQ(second["frame"], 60);
    EXPECT_DOUBLE_EQ(second["time"].get<double>(), 1.0);
    game.Send("quit\n");
    EXPECT_EQ(game.Finish(), 0);
}

// A second copy of the game on a data folder in use says so and stops before touching it; the
// lock goes with the first copy, so a start after it works without anything to clean up.
TEST_F(Binary, ASecondCopyOnTheSameDataFolderIsRefused) {
    Piped first(Headless({"--script", "-"}));
    ASSERT_GT(first.pid, 0);
    first.Send("pref set LevelUnloced 7\ndump -\n");
    // Waiting for the dump proves that the first copy is up, holds the folder and has run its pref
    // line. Without this the second copy might start first and take the lock itself.
    first.ReadLine();
    Outcome second = Run(Headless({"--script", "-"}), "pref set LevelUnloced 2\n");
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("the data folder " + (dir / "data").string() +
                              " is in use by another copy of the game (process " +
                              std::to_string(first.pid) + ")"),
              std::string::npos)
        << second.err;
    Outcome elsewhere = Run(
        {"--headless", "--content", FIXTURE, "--data", (dir / "other").string(), "--script", "-"},
        "frames 1\n");
    EXPECT_EQ(elsewhere.status, 0) << "another folder is no conflict: " << elsewhere.err;
    // SIGKILL leaves the game no chance to tidy up, so the lock has to go with the process itself.
    // Finish then waits until the process is really gone.
    kill(first.pid, SIGKILL);
    first.Finish();
    // Finding 7 shows two things: the value was stored before the kill, and the refused copy never
    // wrote its 2.
    Outcome after = Run(Headless({"--script", "-"}), "until pref LevelUnloced == 7 timeout 0\n");
    EXPECT_EQ(after.status, 0) << after.err;
}

}  // namespace
}  // namespace velmora
