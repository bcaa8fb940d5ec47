// The frame log: what each frame cost, the frames of a scene load, and the report by scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/frame_meter.h"
#include "app/frame_report.h"
#include "platform/core/engine.h"
#include "support/temp_dir.h"

namespace velmora {
namespace {

// Measures real frames through a FrameMeter and then sums made-up logs through the report. In the
// meter tests a renderer sleeps and states how much of that time was presenting, so the parts have
// known lower bounds. ReadLog turns a written log into one JSON value per line and throws on a
// line that does not parse. The report tests need no engine: Frame builds log lines with chosen
// costs, and the figures can be worked out by hand.
std::vector<nlohmann::json> ReadLog(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(FrameMeter, LogsEveryFrameWithItsPartsAndTheFramesOfALoad) {
    test::TempDir dir{"frame-log"};
    // Declared outside the block so that the log is read after the meter has been destroyed and no
    // longer holds lines back or the file open.
    std::vector<nlohmann::json> lines;
    {
        Engine engine;
        engine.Scenes().SetSceneList({{"First", [](Scene&) { return std::string(); }},
                                      {"Second", [](Scene&) { return std::string(); }}});
        FrameMeter meter(engine, false);
        ASSERT_EQ(meter.OpenLog((dir / "frames.jsonl").string()), "");
        engine.SetRenderer([&meter] {
            // The sleep lasts at least 2 ms, of which 1.5 are declared as presenting. That leaves
            // about 0.5 for render_ms, and the check below asks for 0.4 to allow for rounding and
            // timer differences.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            meter.AddPresent(1.5);
        });
        engine.Scenes().LoadScene(0);
        engine.RunFrame(1 / 60.0f);  // switches to First at its end
        engine.RunFrame(1 / 60.0f);  // creates First's behaviours
        engine.RunFrame(1 / 60.0f);
        engine.Scenes().LoadScene(1);
        engine.RunFrame(1 / 60.0f);  // switches to Second
        engine.RunFrame(1 / 60.0f);
        engine.RunFrame(1 / 60.0f);
        EXPECT_EQ(meter.Last().scene, "Second");
    }
    lines = ReadLog(dir / "frames.jsonl");
    ASSERT_EQ(lines.size(), 6u);
    // A load covers two frames, the one that switches at its end and the next, which creates the
    // behaviours. With loads asked for before frames 1 and 4, only frames 3 and 6 are free of one.
    const bool loading[] = {true, true, false, true, true, false};
    for (size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json& l = lines[i];
        EXPECT_EQ(l["frame"], long(i + 1));
        EXPECT_EQ(l["loading"], loading[i]) << "frame " << i + 1;
        EXPECT_DOUBLE_EQ(l["present_ms"].get<double>(), 1.5);
        EXPECT_GE(l["render_ms"].get<double>(), 0.4) << "drawing, without presenting";
        // Without vsync the present time is work and belongs in the total. The tolerance covers
        // the rounding of the logged values.
        EXPECT_NEAR(l["total_ms"].get<double>(),
                    l["update_ms"].get<double>() + l["render_ms"].get<double>() + 1.5, 0.01);
    }
    EXPECT_EQ(lines[0]["scene"], "First") << "a frame counts for the scene it ends in";
    EXPECT_EQ(lines[3]["scene"], "Second");
}

TEST(FrameMeter, APresentThatWaitsForVsyncIsNotWork) {
    Engine engine;
    // The second argument says that presenting waits for vsync, so the same kind of frame now has
    // a total without its present part.
    FrameMeter meter(engine, true);
    engine.SetRenderer([&meter] {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        meter.AddPresent(2);
    });
    engine.RunFrame(1 / 60.0f);
    const FrameRecord& frame = meter.Last();
    EXPECT_DOUBLE_EQ(frame.presentMs, 2);
    EXPECT_GE(frame.renderMs, 0.5);
    // This reads the record itself and not the rounded log, so the tolerance can be far smaller.
    EXPECT_NEAR(frame.totalMs, frame.updateMs + frame.renderMs, 1e-9) << "the wait is left out";
}

TEST(FrameMeter, AnUnwritableLogIsAnError) {
    Engine engine;
    std::string error;
    EXPECT_EQ(OpenFrameLog(engine, "/nonexistent-folder/frames.jsonl", error), nullptr);
    EXPECT_EQ(error, "cannot write the frame log /nonexistent-folder/frames.jsonl");
    // A null result alone does not mean a failure: it is also the answer when the path is empty.
    EXPECT_EQ(OpenFrameLog(engine, "", error), nullptr) << "no log asked for";
}

// The cost goes in twice, as one part and as the total, so each line agrees with itself. The frame
// number stays 0, as the report groups by scene and not by number.
std::string Frame(const std::string& scene, double ms, bool loading = false) {
    return FrameLogLine({0, scene, 0, ms, 0, ms, loading}) + "\n";
}

TEST(FrameReport, SumsEachSceneInTheOrderItCame) {
    std::string log;
    for (int i = 1; i <= 100; ++i) log += Frame("Menu", i);  // 1 to 100 ms
    // The extra newline leaves an empty line at the end, which the report has to skip without an
    // error.
    log += Frame("Level", 40, true) + Frame("Level", 5) + Frame("Level", 7) + "\n";
    std::istringstream in(log);
    std::string error;
    std::vector<SceneFigures> scenes = SummariseFrameLog(in, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(scenes.size(), 2u);
    const SceneFigures& menu = scenes[0];
    EXPECT_EQ(menu.scene, "Menu");
    EXPECT_EQ(menu.frames, 100);
    // The median is a cost that really occurred, the 50th of 100, and not the 50.5 between the two
    // middle ones.
    EXPECT_DOUBLE_EQ(menu.medianMs, 50);
    EXPECT_DOUBLE_EQ(menu.p99Ms, 99);
    EXPECT_DOUBLE_EQ(menu.maxMs, 100);
    // The costs are whole numbers from 1 to 100, so 17 to 100 are over the limit, which makes 84.
    // In the same way 34 to 100 give 67 for the next one.
    EXPECT_EQ(menu.over16, 84);
    EXPECT_EQ(menu.over33, 67);
    const SceneFigures& level = scenes[1];
    EXPECT_EQ(level.frames, 3);
    EXPECT_EQ(level.loadingFrames, 1);
    // The loading frame takes part in the median: 5, 7 and 40 have 7 in the middle. Its 40 ms is
    // also kept apart as the longest loading frame.
    EXPECT_DOUBLE_EQ(level.medianMs, 7);
    EXPECT_DOUBLE_EQ(level.maxLoadingMs, 40);
    std::string table = FormatFrameReport(scenes, 0.5);
    EXPECT_NE(table.find("Menu"), std::string::npos);
    EXPECT_NE(table.find("100.0"), std::string::npos) << "50 ms is 100 memcpys\n" << table;
}

TEST(FrameReport, ABadLineIsNamed) {
    // The second line is valid JSON but has no total_ms. One such line voids the whole report, the
    // good first line included, so no figures come from half a log.
    std::istringstream in(Frame("Menu", 1) + "{\"scene\": \"Menu\"}\n");
    std::string error;
    EXPECT_TRUE(SummariseFrameLog(in, error).empty());
    EXPECT_EQ(error, "line 2: not a frame (scene and total_ms wanted)");
}

}  // namespace
}  // namespace velmora
