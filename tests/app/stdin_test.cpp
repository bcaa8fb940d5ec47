// Driven from another program: each line runs as soon as it arrives, before the next is written.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <streambuf>
#include <thread>

#include "support/tiny_scene.h"

namespace velmora::testing {
namespace {

// A stream whose text is written by the test while the runner reads it, like a pipe.
class LinePipe : public std::streambuf {
  public:
    void Write(const std::string& text) {
        std::lock_guard lock(mutex);
        pending += text;
        wake.notify_all();
    }
    // Text still pending stays readable after this: underflow looks at it before it reports the
    // end.
    void Close() {
        std::lock_guard lock(mutex);
        closed = true;
        wake.notify_all();
    }

  protected:
    // Blocks the reading thread until there is text or the pipe is closed, then hands over all
    // that has piled up, which may be several lines.
    int_type underflow() override {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return !pending.empty() || closed; });
        if (pending.empty()) return traits_type::eof();
        // The get area points into current, so the characters are copied out of pending, which
        // Write may reallocate while they are being read.
        current = pending;
        pending.clear();
        setg(current.data(), current.data(), current.data() + current.size());
        return traits_type::to_int_type(current[0]);
    }

  private:
    std::mutex mutex;
    std::condition_variable wake;
    std::string pending, current;
    bool closed = false;
};

// A text stream the test reads while the runner writes to it; the test waits for the words it
// expects to be written, however long the runner's thread takes to get there.
class SharedText : public std::streambuf {
  public:
    void WaitFor(const std::string& words) {
        std::unique_lock lock(mutex);
        grown.wait(lock, [&] { return text.find(words) != std::string::npos; });
    }

  protected:
    int_type overflow(int_type c) override {
        std::lock_guard lock(mutex);
        if (c != traits_type::eof()) text += traits_type::to_char_type(c);
        grown.notify_all();
        return c;
    }

  private:
    std::mutex mutex;
    std::condition_variable grown;
    std::string text;
};

TEST(StdinDriving, EachLineRunsAsItArrives) {
    Engine engine;
    LoadTinyScene(engine);
    LinePipe pipe;
    SharedText output;
    std::istream in(&pipe);
    std::ostream out(&output);
    std::ostringstream err;
    HeadlessRunner runner(engine, {}, out, err, false);
    int status = -1;
    std::thread reader([&] { status = runner.Run(in); });

    // The pipe stays open: each dump can only come from a line run as soon as it arrived.
    pipe.Write("dump -\n");
    output.WaitFor("\"frame\":2,");
    pipe.Write("click Play\ndump -\n");
    output.WaitFor("\"presses\":1");
    pipe.Write("quit\n");
    reader.join();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err.str(), "");
}

TEST(StdinDriving, TheEndOfInputEndsTheRun) {
    Engine engine;
    LoadTinyScene(engine);
    LinePipe pipe;
    std::istream in(&pipe);
    std::ostringstream out, err;
    HeadlessRunner runner(engine, {}, out, err, false);
    std::thread reader([&] { runner.Run(in); });
    pipe.Write("frames 4\n");
    // Closing right behind the write must not lose the line, so its 4 frames are counted on top of
    // the first 2.
    pipe.Close();
    reader.join();
    EXPECT_EQ(engine.Time().frameCount, 2 + 4);
}

}  // namespace
}  // namespace velmora::testing
