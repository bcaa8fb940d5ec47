/*
 * Fills a BuildSettings from JSON text one field at a time, replacing a default only when the
 * document holds a value of the right type and form. Two tables, SettingsOf and FlagsOf, pair each
 * JSON pointer with the address of its field; SettingsReader walks them to read values and uses
 * the same tables to tell which names in the document are known. Each fault becomes a line in the
 * problems list and reading goes on, so the caller gets a complete set of settings whatever the
 * input. LoadBuildSettings only fetches the text and hands it to ParseBuildSettings.
 */
#include "platform/device/build_settings.h"

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/device/json_lines.h"
#include "platform/device/web_address.h"

namespace velmora {
namespace {

using nlohmann::json;

// Counted in bytes, not characters: a UTF-8 name with accented letters reaches the limit with
// fewer than 64 characters.
constexpr size_t MAX_NAME_BYTES = 64;

// What a setting's text must look like.
enum class SettingKind {
    Text,         // any string (ad ids: empty means no advertisement)
    Name,         // non-empty and usable as a folder and a file name (the photo folder)
    Label,        // non-empty, no control characters
    PackageName,  // reverse-DNS: "com.studio.game"
    JavaClass,    // a dotted Java class name; nested classes with "$"
    WebAddress,   // http or https
    StorePrefix,  // http, https or market
    AdRating      // an advertising content rating
};

// One row of the table: a JSON pointer such as "/ads/adMob/appId", the form its text must have,
// and where to store it. The field points into the BuildSettings given to SettingsOf, so a row
// must not outlive that object.
struct Setting {
    const char* pointer;
    SettingKind kind;
    std::string* field;
};

// A row here makes a setting both read and known; without one, the name is reported as unknown and
// ignored. Problems about values come out in the order of these rows, not in the order of the
// document.
std::vector<Setting> SettingsOf(BuildSettings& s) {
    return {
        {"/productName", SettingKind::Name, &s.productName},
        {"/companyName", SettingKind::Label, &s.companyName},
        {"/version", SettingKind::Label, &s.version},
        {"/identifier", SettingKind::PackageName, &s.identifier},
        {"/privacyPolicyUrl", SettingKind::WebAddress, &s.privacyPolicyUrl},
        {"/stores/googlePlay/appPage", SettingKind::StorePrefix, &s.stores.googlePlayAppPage},
        {"/stores/googlePlay/marketAppPage", SettingKind::StorePrefix,
         &s.stores.googlePlayMarketAppPage},
        {"/stores/googlePlay/developerPage", SettingKind::StorePrefix,
         &s.stores.googlePlayDeveloperPage},
        {"/stores/amazon/appPage", SettingKind::StorePrefix, &s.stores.amazonAppPage},
        {"/ads/adMob/appId", SettingKind::Text, &s.ads.adMobAppId},
        {"/ads/adMob/bannerId", SettingKind::Text, &s.ads.adMobBannerId},
        {"/ads/adMob/interstitialEntrance", SettingKind::Text, &s.ads.adMobInterstitialEntrance},
        {"/ads/adMob/interstitialChooseLevel", SettingKind::Text,
         &s.ads.adMobInterstitialChooseLevel},
        {"/ads/adMob/interstitialLeavingGallery", SettingKind::Text,
         &s.ads.adMobInterstitialLeavingGallery},
        {"/ads/ironSource/appKey", SettingKind::Text, &s.ads.ironSourceAppKey},
        {"/ads/audience/maxAdContentRating", SettingKind::AdRating,
         &s.ads.audience.maxAdContentRating},
        {"/plugins/crossPromotion/url", SettingKind::WebAddress, &s.plugins.crossPromotionUrl},
        {"/plugins/crossPromotion/backupUrl", SettingKind::WebAddress,
         &s.plugins.crossPromotionBackupUrl},
        {"/plugins/crossPromotion/interstitialClass", SettingKind::JavaClass,
         &s.plugins.crossPromotionInterstitialClass},
        {"/plugins/crossPromotion/buttonImageClass", SettingKind::JavaClass,
         &s.plugins.crossPromotionButtonImageClass},
        {"/plugins/notification/alarmReceiverClass", SettingKind::JavaClass,
         &s.plugins.notificationAlarmReceiverClass},
    };
}

// The same pairing for true/false settings, which need no kind because the JSON type is the whole
// check.
struct FlagSetting {
    const char* pointer;
    bool* field;
};

std::vector<FlagSetting> FlagsOf(BuildSettings& s) {
    return {
        {"/ads/audience/childDirected", &s.ads.audience.childDirected},
        {"/ads/audience/underAgeOfConsent", &s.ads.audience.underAgeOfConsent},
        {"/ads/audience/personalizedAds", &s.ads.audience.personalizedAds},
    };
}

// "/ads/adMob/appId" -> "ads.adMob.appId", as a content author reads it.
std::string DisplayName(const std::string& pointer) {
    // Drops the leading slash. The pointer must not be empty, since substr(1) throws on an empty
    // string.
    std::string name = pointer.substr(1);
    for (char& c : name) {
        if (c == '/') c = '.';
    }
    return name;
}

bool HasControlCharacter(const std::string& text) {
    // Read as unsigned, because with a signed char the bytes of UTF-8 letters (0x80 and up) would
    // be negative and count as below 0x20.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return true;
    }
    return false;
}

// Two or more dot-separated parts, each a letter (or "_") then letters, digits, "_" and the
// extra characters allowed.
bool IsDottedName(const std::string& text, bool allowUnderscoreStart, std::string_view extra) {
    int parts = 0;
    size_t start = 0;
    // The bound is inclusive so that an empty last part is still looked at: for "com." the second
    // round has start 4 and end 4 and fails. "com.studio" gives parts 0-3 and 4-10, then start
    // becomes 11 and the loop ends with two parts.
    while (start <= text.size()) {
        size_t end = text.find('.', start);
        if (end == std::string::npos) end = text.size();
        if (end == start) return false;
        // Unsigned because isalpha and isalnum are undefined for negative values other than EOF.
        const unsigned char first = text[start];
        if (!std::isalpha(first) && !(allowUnderscoreStart && first == '_')) return false;
        for (size_t i = start + 1; i < end; ++i) {
            const unsigned char c = text[i];
            // The extra characters count only after the first one of a part: with "$" allowed,
            // "com.studio.Plugin$Inner" fits but "com.studio.$Inner" does not.
            if (!std::isalnum(c) && c != '_' && extra.find(static_cast<char>(c)) == extra.npos) {
                return false;
            }
        }
        ++parts;
        start = end + 1;
    }
    return parts >= 2;
}

// Why the text does not fit its kind; empty when it fits.
std::string CheckKind(const std::string& text, SettingKind kind) {
    // Each reason is worded to follow the setting's name, as Read joins them: "companyName must
    // not be empty; using ...".
    switch (kind) {
        case SettingKind::Text:
            return HasControlCharacter(text) ? "must not contain control characters" : "";
        case SettingKind::Name:
            // "." and ".." would name the current and the parent folder instead of a new one.
            if (text.empty() || text == "." || text == "..") return "must be a name";
            // It begins every photo's file name, which a file system keeps under 255 bytes.
            if (text.size() > MAX_NAME_BYTES)
                return "must be at most " + std::to_string(MAX_NAME_BYTES) +
                       " bytes (it names the photo folder and begins every photo's file name)";
            // Both slashes are refused, since a backslash also separates folders on Windows.
            if (text.find_first_of("/\\") != std::string::npos || HasControlCharacter(text)) {
                return "must not contain \"/\", \"\\\" or control characters (it names a folder)";
            }
            return "";
        case SettingKind::Label:
            if (text.empty()) return "must not be empty";
            return HasControlCharacter(text) ? "must not contain control characters" : "";
        case SettingKind::PackageName:
            return IsDottedName(text, false, "")
                       ? ""
                       : "must be a reverse-DNS name like com.studio.game";
        case SettingKind::JavaClass:
            return IsDottedName(text, true, "$")
                       ? ""
                       : "must be a Java class name like com.studio.Plugin";
        case SettingKind::WebAddress:
            return IsOpenableAddress(text, {"http", "https"}) ? ""
                                                              : "must be an http or https address";
        case SettingKind::StorePrefix:
            return IsOpenableAddress(text, {"http", "https", "market"})
                       ? ""
                       : "must be an http, https or market address";
        case SettingKind::AdRating:
            return text == "G" || text == "PG" || text == "T" || text == "MA"
                       ? ""
                       : "must be one of \"G\", \"PG\", \"T\" or \"MA\"";
    }
    // Reached only by a value outside the enum; the cases above all return.
    return "";
}

// Carries one parsed document into one BuildSettingsLoad. It keeps references to both, so they
// must outlive it, and the settings in the load must still hold their defaults when ReadAll
// starts, because the messages quote them as the fallback.
class SettingsReader {
  public:
    SettingsReader(const JsonWithLines& doc, std::string label, BuildSettingsLoad& load)
        : doc(doc), label(std::move(label)), load(load) {}

    void ReadAll() {
        // Stops here so that a document such as a bare list gives one problem instead of a missing
        // setting for each row of the tables.
        if (!doc.value.is_object()) {
            Problem(1, "the build settings must be a JSON object; using the defaults");
            return;
        }
        for (const auto& setting : SettingsOf(load.settings)) Read(setting);
        for (const auto& flag : FlagsOf(load.settings)) Read(flag);
        // Runs over the whole document from the root, whose pointer is the empty string.
        ReportUnknown(doc.value, "");
    }

  private:
    void Problem(int line, const std::string& what) {
        load.problems.push_back(label + ": line " + std::to_string(line) + ": " + what);
    }

    // The nearest parent of the setting that is present but not an object, if any.
    std::string BrokenParent(const std::string& pointer) {
        // Starts at 1 to pass over the leading slash and goes from the outermost parent inwards:
        // "/ads/adMob/appId" tries "/ads", then "/ads/adMob". The setting itself is not tried, as
        // no slash follows it.
        for (size_t slash = pointer.find('/', 1); slash != std::string::npos;
             slash = pointer.find('/', slash + 1)) {
            const std::string parent = pointer.substr(0, slash);
            const json::json_pointer at(parent);
            // An absent parent is not a broken one; Present then reports the setting itself as
            // missing.
            if (!doc.value.contains(at)) return "";
            if (!doc.value.at(at).is_object()) return parent;
        }
        return "";
    }

    // The setting's value, or nullptr after reporting why there is none to take.
    const json* Present(const std::string& pointer, const std::string& fallback) {
        if (const auto parent = BrokenParent(pointer); !parent.empty()) {
            // The insert succeeds only the first time, so "ads": 5 gives one problem rather than
            // one for each of the ten settings beneath it.
            if (reportedParents.insert(parent).second) {
                Problem(doc.LineOf(parent), DisplayName(parent) + " must be an object");
            }
            return nullptr;
        }
        const json::json_pointer at(pointer);
        if (!doc.value.contains(at)) {
            Problem(doc.LineOf(pointer), "missing setting " + DisplayName(pointer) + fallback);
            return nullptr;
        }
        // Points into the document, so it is valid only as long as the document is.
        return &doc.value.at(at);
    }

    void Read(const FlagSetting& flag) {
        const std::string pointer = flag.pointer;
        // Taken before the field is assigned, so it tells the default that stays in force when the
        // value is refused.
        const std::string fallback = std::string("; using ") + (*flag.field ? "true" : "false");
        const json* value = Present(pointer, fallback);
        if (!value) return;
        // No conversion is made: 1 and "true" are both refused, and the message shows the value as
        // written in JSON.
        if (!value->is_boolean()) {
            Problem(doc.LineOf(pointer), DisplayName(pointer) + " must be true or false, not " +
                                             value->dump() + fallback);
            return;
        }
        *flag.field = value->get<bool>();
    }

    void Read(const Setting& setting) {
        const std::string pointer = setting.pointer;
        // Quotes the field's default, which is an empty pair of quotes for settings that have
        // none.
        const std::string fallback = "; using \"" + *setting.field + "\"";
        const json* present = Present(pointer, fallback);
        if (!present) return;
        const json& value = *present;
        // Unlike for flags, only the type is named ("not number"), so a large object or list does
        // not end up in the message.
        if (!value.is_string()) {
            Problem(doc.LineOf(pointer), DisplayName(pointer) + " must be a string, not " +
                                             std::string(value.type_name()) + fallback);
            return;
        }
        const auto text = value.get<std::string>();
        // The field is assigned only after this check, so text of the wrong form never replaces a
        // default.
        if (const auto why = CheckKind(text, setting.kind); !why.empty()) {
            Problem(doc.LineOf(pointer), DisplayName(pointer) + " " + why + fallback);
            return;
        }
        *setting.field = text;
    }

    // True for a setting and for each object on the way to one: "/ads" is known because
    // "/ads/adMob/appId" begins with "/ads/". The added slash keeps "/ad" from passing as a parent
    // of "/ads".
    bool IsKnown(const std::string& pointer) {
        std::vector<std::string> known;
        // The tables need some BuildSettings to point into; here only the pointers are used, never
        // the fields.
        for (const auto& setting : SettingsOf(scratch)) known.push_back(setting.pointer);
        for (const auto& flag : FlagsOf(scratch)) known.push_back(flag.pointer);
        for (const auto& k : known)
            if (k == pointer || k.rfind(pointer + "/", 0) == 0) return true;
        return false;
    }

    void ReportUnknown(const json& node, const std::string& pointer) {
        for (const auto& [key, child] : node.items()) {
            const auto childPointer = ChildPointer(pointer, key);
            // An unknown object is reported once and not entered, so its contents add no further
            // problems.
            if (!IsKnown(childPointer)) {
                Problem(doc.LineOf(childPointer),
                        "unknown setting " + DisplayName(childPointer) + " (ignored)");
            } else if (child.is_object()) {
                // A setting that should be text but is an object is entered too, and its members
                // are then reported as unknown besides the wrong type reported by Read.
                ReportUnknown(child, childPointer);
            }
        }
    }

    const JsonWithLines& doc;
    std::string label;
    BuildSettingsLoad& load;
    // Only gives SettingsOf and FlagsOf something to point into; its values are not used.
    BuildSettings scratch;
    // Parents already reported as not being objects, shared by both forms of Read.
    std::set<std::string> reportedParents;
};

}  // namespace

BuildSettingsLoad ParseBuildSettings(std::string_view text, const std::string& fileLabel) {
    BuildSettingsLoad load;
    auto parsed = ParseJsonWithLines(text);
    // Text that does not parse gives a single problem and untouched defaults; no part of it is
    // used.
    if (!parsed) {
        load.problems.push_back(fileLabel + ": " + parsed.Error() + "; using the default settings");
        return load;
    }
    SettingsReader(parsed.Value(), fileLabel, load).ReadAll();
    return load;
}

BuildSettingsLoad LoadBuildSettings(const std::filesystem::path& file) {
    // Binary, so that the parser gets the bytes as they are, without line-ending translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        BuildSettingsLoad load;
        load.problems.push_back(file.string() + ": cannot be read; using the default settings");
        return load;
    }
    std::ostringstream text;
    // Copies the whole file at once; an empty file leaves the text empty, and it goes to the
    // parser like any other.
    text << in.rdbuf();
    return ParseBuildSettings(text.str(), file.string());
}

}  // namespace velmora
