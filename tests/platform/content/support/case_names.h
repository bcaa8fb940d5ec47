#pragma once
// Table cases are known by their "what": it names each test and is what a failure prints for the
// case, in place of the case's bytes.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace velmora::testing {

// "a scene listed twice" -> "a_scene_listed_twice".
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.what;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

}  // namespace velmora::testing
