#pragma once
// The settings a build of the game is made with, read from content/build.json.
// Every field has a safe default, used when the file or the field is missing or wrong.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/ad_audience.h"

namespace velmora {

// Store address prefixes: the game appends the identifier (or the company name).
struct StoreLinks {
    std::string googlePlayAppPage = "https://play.google.com/store/apps/details?id=";
    std::string googlePlayMarketAppPage = "market://details?id=";
    std::string googlePlayDeveloperPage = "https://play.google.com/store/apps/developer?id=";
    std::string amazonAppPage = "https://www.amazon.com/gp/mas/dl/android?p=";
};

// Ad unit ids and the networks' application id and key; empty means no advertisement.
struct AdSettings {
    std::string adMobAppId;
    std::string adMobBannerId;
    std::string adMobInterstitialEntrance;
    std::string adMobInterstitialChooseLevel;
    std::string adMobInterstitialLeavingGallery;
    std::string ironSourceAppKey;
    AdAudience audience;
};

// The companion plug-ins: their Java classes and the offer addresses.
struct PluginSettings {
    std::string crossPromotionUrl;
    std::string crossPromotionBackupUrl;
    std::string crossPromotionInterstitialClass;
    std::string crossPromotionButtonImageClass;
    std::string notificationAlarmReceiverClass;
};

struct BuildSettings {
    std::string productName = "Velmora";
    std::string companyName = "Velmora Kids Studio";
    std::string version = "1.0.0";  // shown in the grown-ups' corner
    std::string identifier = "com.velmorakidsstudio.velmora";
    std::string privacyPolicyUrl;
    StoreLinks stores;
    AdSettings ads;
    PluginSettings plugins;
};

struct BuildSettingsLoad {
    BuildSettings settings;
    // One line per fault, "FILE:LINE: what was wrong"; the faulty field keeps its default.
    std::vector<std::string> problems;
};

// Parses the text of a build file; fileLabel names it in the problems.
BuildSettingsLoad ParseBuildSettings(std::string_view text, const std::string& fileLabel);
// Reads and parses a build file; a missing or unreadable file gives the defaults and a problem.
BuildSettingsLoad LoadBuildSettings(const std::filesystem::path& file);

}  // namespace velmora
