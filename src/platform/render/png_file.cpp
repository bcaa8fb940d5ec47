// Reading PNG files with their damage caught early: the header decides how long the file may be.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/render/png_codec.h"

namespace velmora {
namespace {

// Room for the chunks a picture may carry beside its pixels (text, colour profile).
constexpr uint64_t ANCILLARY_ALLOWANCE = uint64_t(8) << 20;

class OpenFile {
  public:
    explicit OpenFile(const std::string& path) : fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd >= 0) close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool IsOpen() const { return fd >= 0; }
    uint64_t Size() const {
        struct stat info {};
        return fstat(fd, &info) == 0 ? uint64_t(info.st_size) : 0;
    }
    // Reads up to size bytes from the start; how many it got.
    size_t ReadAt0(uint8_t* into, size_t size) const {
        size_t done = 0;
        while (done < size) {
            ssize_t n = pread(fd, into + done, size - done, off_t(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += size_t(n);
        }
        return done;
    }

  private:
    int fd;
};

// The longest file a picture of this header can be: its rows stored without compression, the
// zlib and chunk framing, and the ancillary chunks' allowance.
uint64_t LongestPlausibleFile(const PngHeader& header) {
    const uint64_t raw = uint64_t(header.height) * (uint64_t(header.width) * header.channels + 1);
    return PNG_HEADER_BYTES + raw + raw / 1024 * 5 + 64 + ANCILLARY_ALLOWANCE;
}

PngHeader HeaderOf(const OpenFile& file) {
    uint8_t start[PNG_HEADER_BYTES];
    return ReadPngHeader(start, file.ReadAt0(start, sizeof start));
}

}  // namespace

PngHeader ReadPngFileHeader(const std::string& path) {
    OpenFile file(path);
    if (!file.IsOpen()) return {0, 0, 0, path + ": cannot open the file"};
    PngHeader header = HeaderOf(file);
    if (!header.error.empty()) header.error = path + ": " + header.error;
    return header;
}

PngImage ReadPngFile(const std::string& path, int width, int height) {
    OpenFile file(path);
    if (!file.IsOpen()) return {{}, path + ": cannot open the file"};
    const PngHeader header = HeaderOf(file);
    if (!header.error.empty()) return {{}, path + ": " + header.error};
    const uint64_t size = file.Size();
    if (size > LongestPlausibleFile(header)) {
        return {{},
                path + ": " + std::to_string(size) + " bytes is far more than a " +
                    std::to_string(header.width) + "x" + std::to_string(header.height) +
                    " picture needs; the file is damaged"};
    }
    std::vector<uint8_t> bytes(size);
    if (file.ReadAt0(bytes.data(), bytes.size()) != bytes.size())
        return {{}, path + ": cannot read the file"};
    PngImage decoded = DecodePng(bytes, width, height);
    if (!decoded.error.empty()) decoded.error = path + ": " + decoded.error;
    return decoded;
}

}  // namespace velmora
