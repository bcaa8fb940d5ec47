#pragma once
// The game's scene names, stored keys and share texts: the one place every screen takes them from.
#include <string>

namespace velmora {

struct Const {
    // Scenes; the first seven are the care levels in playing order.
    static inline const std::string START_SCENE = "StartScene";
    static inline const std::string FOOT_WASH = "FootWashScene";
    static inline const std::string SMELLY_FOOT = "SmellyFootScene";
    static inline const std::string PEDICURE = "PedicureScene";
    static inline const std::string FISH_SPA = "FishSpaScene";
    static inline const std::string ESSENTITAL_OILS = "EssentialOilsScene";
    static inline const std::string FOOT_MASSAGE = "FootMassageScene";
    static inline const std::string FOOT_DECORATION = "FootDecorationScene";
    static inline const std::string CHOOSE_LVL = "ChooseLevelScene";
    static inline const std::string GALERY_SCENE = "GaleryScene";
    static inline const std::string PREVIEW_SCENE = "FootPreviewScene";

    // Sharing a photo: the subject is the build's product name (see UseProductName).
    static inline std::string SHARE_IMAGE_SUBJECT = "Velmora";
    // The share text is the string "share.text" of the language in use.

    // Stored keys (integers; booleans are 0 and 1).
    static inline const std::string MUSIC = "Music";
    static inline const std::string SOUND = "Sound";
    // Their volumes, 0 to 100 (none: 100), kept in step with the switches: 0 is off.
    static inline const std::string MUSIC_VOLUME = "MusicVolume";
    static inline const std::string SOUND_VOLUME = "SoundVolume";
    static inline const std::string LEVEL_UNLOCKED = "LevelUnloced";
    static inline const std::string NEW_GAME = "LoadedFromPlay";
    static inline const std::string LOADED_GALERY = "LoadedGaleryFrom";
    static inline const std::string LOADED_GALERY_START = "LoadedGaleryStart";
    static inline const std::string FISH_SPA_END_EFFECT_DISABLE = "Fish_Spa_End_Effect";
    static inline const std::string FISH_SPA_BACK_EFFECT = "FishSpaBack";
    static inline const std::string NAIL_COLOR = "NailColor";
    static inline const std::string COLOR_RING_NECK = "ColorRingNeck";
    // The grown-ups' choice of language (Words::StoredNumber of its code); none: the device's.
    static inline const std::string LANGUAGE = "Language";
    // Prefixes of the per-spot decoration keys; the spot object's name follows.
    static inline const std::string FOOT_RING = "FootRing";
    static inline const std::string FOOT_NECK = "FootNeck";
    static inline const std::string FOOT_STICKER = "FootSticker";

    // Set once at start-up from the build settings, before any scene runs.
    static void UseProductName(const std::string& productName) {
        SHARE_IMAGE_SUBJECT = productName;
    }
};

}  // namespace velmora
