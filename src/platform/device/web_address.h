#pragma once
// Which addresses the game may hand to a browser or a store.
#include <initializer_list>
#include <string_view>

namespace velmora {

// True for "scheme://rest" with one of the schemes (any case), a non-empty rest and no blank
// or control character anywhere.
bool IsOpenableAddress(std::string_view address, std::initializer_list<std::string_view> schemes);

}  // namespace velmora
