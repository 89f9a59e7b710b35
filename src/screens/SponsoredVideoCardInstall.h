// Puts the sponsored video card on screen duty for the local ad provider, once per run.
#pragma once

#include "engine/Ref.h"
#include "screens/SponsoredVideoCard.h"
#include "services/app/LaunchServices.h"

namespace blockhat {

// Name of the kept object that carries the card.
inline constexpr std::string_view kSponsoredVideoCardObjectName = "SponsoredVideoCard";

// Creates the object "SponsoredVideoCard", kept across scene loads, with a SponsoredVideoCard that
// becomes the presenter of the launch services' local ad provider at once. Call it after
// CreateLaunchServices. Answers the card, or an absent handle (logged) when the services hold no local
// ad provider, in which case nothing is created and video shows keep failing for want of a screen.
engine::Ref<SponsoredVideoCard> InstallSponsoredVideoCard(LaunchServices& services);

}  // namespace blockhat
