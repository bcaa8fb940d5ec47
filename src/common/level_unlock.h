#pragma once
// Raising the stored count of unlocked care levels: completing level k unlocks k + 1, and a
// higher stored count is left alone so the count never falls.
#include "common/const.h"
#include "platform/core/preference_store.h"

namespace velmora {

inline void UnlockLevelAfter(PreferenceStore& prefs, int completedLevel) {
    if (prefs.GetInt(Const::LEVEL_UNLOCKED, 0) <= completedLevel)
        prefs.SetInt(Const::LEVEL_UNLOCKED, completedLevel + 1);
}

}  // namespace velmora
