#include "platform/render/png_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/core/background_jobs.h"

namespace velmora {
namespace {

std::atomic<unsigned> tempCounter{0};

std::string SystemError(const std::string& what, const std::string& path) {
    return path + ": " + what + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// Writes bytes to a temporary file beside path, flushes it to the disk and renames it into
// place, so a reader never sees a half-written file and a crash leaves the old file or none.
PngWriteResult WriteAtomically(const std::vector<uint8_t>& bytes, const std::string& path) {
    std::string temp = path + "." + std::to_string(::getpid()) + "-" +
                       std::to_string(tempCounter.fetch_add(1)) + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return {false, SystemError("cannot create the file", temp)};
    bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    std::string error = written ? "" : SystemError("cannot write the file", temp);
    if (::close(fd) != 0 && written) {
        written = false;
        error = SystemError("cannot close the file", temp);
    }
    if (written && std::rename(temp.c_str(), path.c_str()) != 0) {
        written = false;
        error = SystemError("cannot move the file into place", path);
    }
    if (!written) ::unlink(temp.c_str());
    return {written, error};
}

}  // namespace

PngWriteResult WritePngFile(const RgbaImage& image, const std::string& path, PngChannels channels) {
    PngBytes png = EncodePng(image, channels);
    if (!png.error.empty()) return {false, path + ": " + png.error};
    return WriteAtomically(png.bytes, path);
}

PngWriter::PngWriter() = default;

PngWriter::~PngWriter() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return !draining; });
}

std::future<PngWriteResult> PngWriter::WritePngAsync(RgbaImage image, std::string path,
                                                     PngChannels channels) {
    Job job{std::move(image), std::move(path), channels, {}};
    std::future<PngWriteResult> result = job.result.get_future();
    bool startDrain = false;
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
        startDrain = !std::exchange(draining, true);
    }
    if (startDrain) SharedBackgroundJobs().Post([this] { Drain(); });
    return result;
}

void PngWriter::Drain() {
    std::unique_lock lock(mutex);
    while (!jobs.empty()) {
        Job job = std::move(jobs.front());
        jobs.pop_front();
        lock.unlock();
        job.result.set_value(WritePngFile(job.image, job.path, job.channels));
        lock.lock();
    }
    draining = false;
    idle.notify_all();
}

}  // namespace velmora
