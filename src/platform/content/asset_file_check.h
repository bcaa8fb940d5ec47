#pragma once
// What is wrong with a content file itself, told from its first and last bytes and its size
// without decoding it: an empty, foreign, cut-short or oversized picture, sound or font would
// otherwise load as nothing (or as a magenta checker) only once a player reaches it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/fault.h"

namespace velmora {

// The largest files the game takes, by kind: past them one file would take gigabytes to load.
inline constexpr std::uintmax_t MAX_SVG_BYTES = 8u << 20;
inline constexpr std::uintmax_t MAX_SOUND_BYTES = 64u << 20;
inline constexpr std::uintmax_t MAX_FONT_BYTES = 32u << 20;
inline constexpr std::uintmax_t MAX_PNG_BYTES = 64u << 20;
// The largest size an SVG may declare, a side: past it no raster of it is ever made.
inline constexpr float MAX_SVG_SIDE = 16384;

// Empty when the file looks like what its extension says and is within its size; else what is
// wrong, in words for the content's author. Files of other kinds are not looked into.
std::string CheckAssetFile(const std::filesystem::path& file);

// Every picture, sound and font under the content's art/, audio/ and fonts/ that is wrong, named
// by its file: also those no scene names (code draws them, or no one does yet). Links that loop
// or lead nowhere are skipped.
std::vector<Fault> CheckContentFiles(const std::filesystem::path& contentDir);

}  // namespace velmora
