// The desktop's languages from the environment, in gettext's order.
#include <gtest/gtest.h>

#include <map>

#include "platform/device/device_languages.h"

namespace velmora::testing {
namespace {

// Each case runs one environment through LanguagesFromEnvironment and compares the whole list of
// tags, order included.
TEST(DeviceLanguages, LanguageListThenLcAllThenLcMessagesThenLang) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> tags;
    };
    // In the longest case LANGUAGE splits at its colons, the empty piece between two colons drops
    // out, and the values of LC_ALL and LANG follow: five tags. C and POSIX name no language and
    // give none.
    const Case cases[] = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
        {{{"LANG", "C.UTF-8"}, {"LC_ALL", "C"}}, {}},
        {{{"LANG", "POSIX"}}, {}},
        {{{"LANGUAGE", "fr:pt_BR::en"}, {"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "de_DE"}},
         {"fr", "pt_BR", "en", "ja_JP.UTF-8", "de_DE"}},
        {{{"LC_MESSAGES", "ko_KR"}, {"LANG", "en_US.UTF-8"}}, {"ko_KR", "en_US.UTF-8"}},
    };
    for (const Case& c : cases) {
        // Null stands for an unset variable, as with the real getenv.
        auto getenv = [&c](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(LanguagesFromEnvironment(getenv), c.tags);
    }
}

}  // namespace
}  // namespace velmora::testing
