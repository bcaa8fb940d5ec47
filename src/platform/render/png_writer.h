#pragma once
// Writes PNG files away from the main thread. The caller hands over its own copy of the frame
// (a read-back costs about a millisecond; the encoding tens), and the background jobs encode
// and write the files one at a time, in the order they were asked for (where there are no
// threads, at once). A file appears complete or not at all:
// it is written under a temporary name beside the target and renamed into place.
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <string>

#include "platform/render/png_codec.h"

namespace velmora {

struct PngWriteResult {
    bool ok = false;
    std::string error;  // the file and what went wrong, when not ok
};

// Encodes and writes at once, on the calling thread.
PngWriteResult WritePngFile(const RgbaImage& image, const std::string& path,
                            PngChannels channels = PngChannels::Rgb);

class PngWriter {
  public:
    PngWriter();
    // Finishes every write already asked for.
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // Queues the image to be written to path; the future holds the result once the file is in
    // place.
    std::future<PngWriteResult> WritePngAsync(RgbaImage image, std::string path,
                                              PngChannels channels = PngChannels::Rgb);

  private:
    struct Job {
        RgbaImage image;
        std::string path;
        PngChannels channels;
        std::promise<PngWriteResult> result;
    };

    // One background job at a time writes the queue out, so files land in order.
    void Drain();

    std::mutex mutex;
    std::condition_variable idle;
    std::deque<Job> jobs;
    bool draining = false;
};

}  // namespace velmora
