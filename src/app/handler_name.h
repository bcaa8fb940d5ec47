#pragma once
// How a button's bound handler is written in selectors and dumps: "UiStart.PlayButtonPress",
// or with its argument "Decoration.RingPress(2)", "Shop.Open(\"rings\")".
#include <string>

#include "platform/core/ui.h"

namespace velmora {

// The handler without its argument; empty when the target behaviour is gone.
std::string HandlerName(const ButtonBinding& binding);
// The handler with its argument when it has one.
std::string HandlerNameWithArg(const ButtonBinding& binding);

}  // namespace velmora
