#pragma once
// The rate, more-games and share buttons: the game's page and the maker's games in the store
// the build is published in, and a link to the game handed to the share sheet.
#include <string>

#include "platform/core/reflection.h"

namespace velmora {

enum class SelectStore : int { Google_Play = 0, Amazon_Store = 1, App_Store = 2 };

// A store as the scene file writes it: its number (0 Google Play, 1 Amazon, 2 App Store).
template <>
struct FieldCodec<SelectStore> {
    static std::string Name() { return "SelectStore"; }
    static std::string Read(const nlohmann::json& j, SelectStore& out, const ResolveContext&) {
        if (!j.is_number_integer() || j.get<int>() < 0 || j.get<int>() > 2)
            return "expected a store: 0 (Google_Play), 1 (Amazon_Store) or 2 (App_Store)";
        out = static_cast<SelectStore>(j.get<int>());
        return {};
    }
    static nlohmann::json Write(const SelectStore& v) { return static_cast<int>(v); }
    static void Remap(SelectStore&, const RemapTable&) {}
    static void Assets(const SelectStore&, std::vector<std::string>&) {}
};

class RateMe : public BehaviourOf<RateMe> {
  public:
    static inline Ref<RateMe> instance;

    SelectStore Store = SelectStore::Google_Play;

    void Awake() override;
    void Start() override;

    void OnButton_Rate();
    void OnButton_MoreApps();
    void OnButton_Share();

    const std::string& ChannelName() const { return channelName; }

  private:
    // The store's app page for the game; empty for the App Store.
    std::string AppPage() const;
    void Open(const std::string& url);

    std::string bundleIdentifier;
    std::string channelName;
};

}  // namespace velmora
