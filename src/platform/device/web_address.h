#pragma once
// Which addresses the game may hand to a browser or a store.
#include <initializer_list>
#include <string>
#include <string_view>

namespace velmora {

// True for "scheme://rest" with one of the schemes (any case), a non-empty rest and no blank
// or control character anywhere.
bool IsOpenableAddress(std::string_view address, std::initializer_list<std::string_view> schemes);

// The address a browser can show: a store's "market://details?..." becomes the store's web page
// with the same query; any other address is returned as it is.
std::string BrowserAddress(std::string_view address);

}  // namespace velmora
