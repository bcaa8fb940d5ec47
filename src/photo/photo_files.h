#pragma once
// The photo folder and names, and the Android calls that make a photo known and share it.
#include <ctime>
#include <string>

#include "common/photo_folder.h"

namespace velmora {

class AndroidBridge;
class Engine;

// product name + " " + local time "yyyy-MM-dd-HHmmss" + ".png".
std::string PhotoFileName(const Engine& engine, std::time_t when);

// Tells the media library about a new photo: the scanner from API level 19 on, the media-mounted
// broadcast before; never both.
void RegisterPhoto(AndroidBridge& android, const std::string& path);
// The string key of the invitation sent with a shared photo.
inline constexpr const char* SHARE_TEXT = "share.text";

// Hands the photo to the share mechanism with the subject, its name as the title and the
// invitation text (in the player's language); the picture is attached only when the file exists.
void SharePhoto(AndroidBridge& android, const std::string& path, const std::string& name,
                const std::string& text);

}  // namespace velmora
