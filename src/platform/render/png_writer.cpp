/*
 * Encodes a picture fully in memory, then hands the bytes to the file system, so a picture that
 * cannot be encoded touches no file.
 */
#include "platform/render/png_writer.h"

#include <memory>

#include "platform/device/file_system.h"

namespace velmora {

PngWriteResult WritePngFile(const RgbaImage& image, const std::string& path, PngChannels channels) {
    PngBytes png = EncodePng(image, channels);
    if (!png.error.empty()) return {false, path + ": " + png.error, {}};
    DeviceStatus written = WriteFileAtomically(path, png.bytes);
    if (!written) return {false, written.Error(), {}};
    return {true, "", path};
}

PngWriteResult WriteNewPngFile(const RgbaImage& image, const std::filesystem::path& folder,
                               const std::string& name, PngChannels channels) {
    PngBytes png = EncodePng(image, channels);
    if (!png.error.empty()) return {false, (folder / name).string() + ": " + png.error, {}};
    DeviceResult<std::filesystem::path> written = WriteNewFile(folder, name, png.bytes);
    if (!written) return {false, written.Error(), {}};
    // The path comes from the file system, as it may differ from the name asked for.
    return {true, "", written.Value()};
}

std::future<PngWriteResult> WritePngInBackground(RgbaImage image, std::string path,
                                                 PngChannels channels, BackgroundJobs& jobs) {
    // A promise can only be moved; behind a shared pointer the job capturing it stays copyable.
    auto result = std::make_shared<std::promise<PngWriteResult>>();
    std::future<PngWriteResult> future = result->get_future();
    jobs.Post([result, image = std::move(image), path = std::move(path), channels] {
        result->set_value(WritePngFile(image, path, channels));
    });
    // Dropping this future does not wait for the job, unlike one from std::async.
    return future;
}

}  // namespace velmora
