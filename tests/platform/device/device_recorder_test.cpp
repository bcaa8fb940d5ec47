/*
 * Checks that the recorder keeps device calls as a JSON array in the order they were made, can
 * filter them by service and can be emptied, and that recording from several threads at once loses
 * nothing.
 */
#include "platform/device/device_recorder.h"

#include <gtest/gtest.h>

#include <thread>

namespace velmora {
namespace {

TEST(DeviceRecorderTest, KeepsCallsInOrderWithTheirArguments) {
    DeviceRecorder recorder;
    recorder.Record("android", "startActivity", {{"intent", 3}});
    // A call recorded without arguments must appear with an empty "args" object, so readers can
    // index it without checking first.
    recorder.Record("admob", "ShowInterstitial");
    recorder.Record("android", "setType", {{"type", "image/*"}});
    const auto calls = recorder.Calls();
    ASSERT_TRUE(calls.is_array());
    EXPECT_EQ(calls, nlohmann::json::parse(R"([
        {"service": "android", "call": "startActivity", "args": {"intent": 3}},
        {"service": "admob", "call": "ShowInterstitial", "args": {}},
        {"service": "android", "call": "setType", "args": {"type": "image/*"}}])"));
    EXPECT_EQ(recorder.CallsOf("android").size(), 2u);
    recorder.Clear();
    EXPECT_TRUE(recorder.Calls().empty());
}

// Ad network callbacks may record from their own threads; no call is lost or torn.
TEST(DeviceRecorderTest, CallsFromManyThreadsAllArriveInEachThreadsOrder) {
    DeviceRecorder recorder;
    constexpr int THREADS = 8;
    constexpr int CALLS = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&recorder, t] {
            for (int i = 0; i < CALLS; ++i)
                recorder.Record("thread" + std::to_string(t), "call", {{"i", i}});
        });
    }
    // Joining first makes the count final: 8 threads with 500 calls each must give 4000 entries.
    for (auto& thread : threads) thread.join();
    ASSERT_EQ(recorder.Calls().size(), static_cast<size_t>(THREADS * CALLS));
    for (int t = 0; t < THREADS; ++t) {
        // Each thread records under its own service name, so the filtered list holds one thread's
        // calls and entry i must carry the number i. The order between threads is left open.
        const auto calls = recorder.CallsOf("thread" + std::to_string(t));
        ASSERT_EQ(calls.size(), static_cast<size_t>(CALLS));
        for (int i = 0; i < CALLS; ++i) EXPECT_EQ(calls[i]["args"]["i"], i);
    }
}

}  // namespace
}  // namespace velmora
