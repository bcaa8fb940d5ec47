/*
 * Builds the photo folder's path from the product name, which the Application service supplies,
 * with Const::SHARE_IMAGE_SUBJECT standing in when the engine has no such service.
 */
#include "common/photo_folder.h"

#include "common/const.h"
#include "platform/core/engine.h"
#include "platform/device/application.h"

namespace velmora {

std::string ProductName(const Engine& engine) {
    if (const auto* app = engine.Service<Application>()) return app->ProductName();
    return Const::SHARE_IMAGE_SUBJECT;
}

std::string PhotoFolder(const Engine& engine) {
    return "/mnt/sdcard/DCIM/" + ProductName(engine) + "/";
}

}  // namespace velmora
