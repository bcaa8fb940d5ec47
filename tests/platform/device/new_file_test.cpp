// New files that never replace another, and what a write cut short by a kill leaves behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <thread>

#include "platform/device/file_system.h"
#include "platform/device/support/device_files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Temporary and hidden names are included, since directory_iterator leaves out just "." and "..".
// The set lets tests compare whole folders whatever order the system lists them in.
std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The counter starts at 2 and goes before the extension, so the second file becomes "Velmora
// 2027-01-02-101500 2.png" and still opens as a picture. The first and third contents are read
// back to show that the taken names kept their bytes.
TEST(WriteNewFile, ATakenNameGetsACounterAndNoFileIsReplaced) {
    test::TempDir dir("new-file");
    const std::string name = "Velmora 2027-01-02-101500.png";
    for (const char* text : {"first", "second", "third"}) {
        auto written = WriteNewFile(dir.Path(), name, test::Bytes(text));
        ASSERT_TRUE(written) << written.Error();
    }
    EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{"Velmora 2027-01-02-101500.png",
                                                          "Velmora 2027-01-02-101500 2.png",
                                                          "Velmora 2027-01-02-101500 3.png"}));
    EXPECT_EQ(test::ReadBytes(dir / name), test::Bytes("first"));
    EXPECT_EQ(test::ReadBytes(dir / "Velmora 2027-01-02-101500 3.png"), test::Bytes("third"));
}

TEST(WriteNewFile, WritesAtTheSameMomentEachGetAFileOfTheirOwn) {
    test::TempDir dir("new-file-race");
    std::vector<std::thread> writers;
    // Sized before any thread starts, so each writer fills its own slot without a lock and the
    // vector never moves under them.
    std::vector<fs::path> paths(8);
    for (size_t i = 0; i < paths.size(); ++i) {
        writers.emplace_back([&, i] {
            auto written = WriteNewFile(dir.Path(), "photo.png", test::Bytes(std::to_string(i)));
            // A failed write leaves its slot empty, and the folder then holds fewer than eight
            // names.
            if (written) paths[i] = written.Value();
        });
    }
    for (auto& writer : writers) writer.join();
    std::set<fs::path> distinct(paths.begin(), paths.end());
    EXPECT_EQ(distinct.size(), paths.size());
    EXPECT_EQ(NamesIn(dir.Path()).size(), paths.size()) << "no temporary file is left";
    for (size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(test::ReadBytes(paths[i]), test::Bytes(std::to_string(i)));
}

// The folder is not made on the way: a missing one is an error whose text names it.
TEST(WriteNewFile, AMissingFolderIsReported) {
    test::TempDir dir("new-file-missing");
    auto written = WriteNewFile(dir / "DCIM", "a.png", test::Bytes("x"));
    ASSERT_FALSE(written);
    EXPECT_NE(written.Error().find("DCIM"), std::string::npos) << written.Error();
}

// A child process killed in the middle of its write, as the system kills a game: the file
// size limit stops it with SIGXFSZ after the first 4 KiB.
void KilledWhileWriting(const fs::path& folder) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit none{0, 0}, small{4096, 4096};
        // SIGXFSZ dumps core by default; the zero limit keeps a core file from being written.
        setrlimit(RLIMIT_CORE, &none);
        setrlimit(RLIMIT_FSIZE, &small);
        // 100000 bytes are far over the limit of 4096, so the write cannot finish.
        WriteNewFile(folder, "photo.png", std::vector<std::uint8_t>(100000, 7));
        // Reached only if the write came back. The child then exits normally, WIFSIGNALED is false
        // and the parent's check fails. _exit also keeps the child from running the rest of the
        // test program.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was to be killed";
}

TEST(RemoveStaleTempFiles, AKilledWriteLeavesNothingListedAndIsClearedAtTheNextStart) {
    test::TempDir dir("killed-write");
    test::WriteText(dir / "kept.png", "a photo");
    test::WriteText(dir / "Velmora 2026-12-01-100000.png.4242-0.tmp", "an older writer's");
    KilledWhileWriting(dir.Path());
    // The three are kept.png, the older writer's file and the one the killed child left.
    ASSERT_EQ(NamesIn(dir.Path()).size(), 3u) << "the kill left its temporary file";

    auto listed = ListHostFiles(dir.Path());
    ASSERT_TRUE(listed);
    std::set<std::string> shown;
    for (const FileEntry& entry : listed.Value()) shown.insert(entry.name);
    EXPECT_EQ(shown.count("photo.png"), 0u);
    EXPECT_EQ(shown.count("kept.png"), 1u);

    // A write of this process still under way is left alone.
    const std::string running = ".velmora-writing-b.png." + std::to_string(getpid()) + ".0";
    // The name carries this process's id, which sets it apart from the killed child's file.
    test::WriteText(dir / running, "being written");
    // Two go: the killed child's file and the older writer's, whose name has the other form.
    EXPECT_EQ(RemoveStaleTempFiles(dir.Path()), 2);
    EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{"kept.png", running}));
    // A missing folder counts as nothing to clear, not as an error.
    EXPECT_EQ(RemoveStaleTempFiles(dir / "missing"), 0);
}

}  // namespace
}  // namespace velmora
