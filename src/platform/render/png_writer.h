#pragma once
// Writes PNG files, at once or on the background jobs. The caller hands over its own copy of the
// frame (a read-back costs about a millisecond, the encoding tens). A file appears complete or
// not at all: it is written under a temporary name the listings skip and moved into place.
#include <filesystem>
#include <future>
#include <string>

#include "platform/core/background_jobs.h"
#include "platform/render/png_codec.h"

namespace velmora {

struct PngWriteResult {
    bool ok = false;
    std::string error;           // the file and what went wrong, when not ok
    std::filesystem::path path;  // the file written, when ok
};

// Encodes and writes on the calling thread, replacing any file of that name.
PngWriteResult WritePngFile(const RgbaImage& image, const std::string& path,
                            PngChannels channels = PngChannels::Rgb);
// Encodes and writes on the calling thread as a new file in the folder: name, or name with
// " 2", " 3", ... before ".png" when that is taken. Never replaces a file.
PngWriteResult WriteNewPngFile(const RgbaImage& image, const std::filesystem::path& folder,
                               const std::string& name, PngChannels channels = PngChannels::Rgb);

// WritePngFile as a background job; the future holds its result.
std::future<PngWriteResult> WritePngInBackground(RgbaImage image, std::string path,
                                                 PngChannels channels = PngChannels::Rgb,
                                                 BackgroundJobs& jobs = SharedBackgroundJobs());

}  // namespace velmora
