// Puts the sponsored video card on screen duty for the local ad provider, once per run.
#include "screens/SponsoredVideoCardInstall.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace blockhat {

engine::Ref<SponsoredVideoCard> InstallSponsoredVideoCard(LaunchServices& services) {
    const LaunchServiceHolder* holder = services.holder.get();
    if (holder == nullptr || !holder->providers || !holder->providers->ads) {
        engine::Log::Debug("Sponsored video card: no local ad provider to show videos for");
        return {};
    }
    engine::GameObject& object = *engine::GameObject::Create(std::string(kSponsoredVideoCardObjectName));
    engine::GameObject::DontDestroyOnLoad(object);
    // Added to an active object: the card builds itself and registers with the provider right here.
    auto& card = object.AddComponent<SponsoredVideoCard>(
        std::weak_ptr<LocalRewardedVideoProvider>(holder->providers->ads));
    return card.GetRef<SponsoredVideoCard>();
}

}  // namespace blockhat
