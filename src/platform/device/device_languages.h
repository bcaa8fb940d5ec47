#pragma once
// The languages the device asks for, most wanted first, as tags such as "pt_BR.UTF-8" or
// "pt-BR" (Words::Nearest reads either). The desktop reads the environment as gettext does:
// LANGUAGE (a list joined by ':'), then LC_ALL, LC_MESSAGES and LANG; the browser form
// (device_languages_web.cpp) reads navigator.languages and the page's ?lang=CODE before them.
#include <functional>
#include <string>
#include <vector>

namespace velmora {

std::vector<std::string> DeviceLanguages();

// The desktop's reading, with getenv given (tests hand in their own environment). "C" and
// "POSIX" name no language and are left out.
std::vector<std::string> LanguagesFromEnvironment(
    const std::function<const char*(const char*)>& getenv);

}  // namespace velmora
