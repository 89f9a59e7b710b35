// Lays out the daily mode's "unlocked" notice and registers it as a template.
#pragma once

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace blockhat {

// The template name of the notice telling that the daily mode has just been unlocked.
inline constexpr std::string_view kDailyModeUnlockedNotice = "notiDailyModeUnlockedBgr";

// The notice's two lines of text.
inline constexpr std::string_view kDailyModeUnlockedTitle = "Daily challenge unlocked!";
inline constexpr std::string_view kDailyModeUnlockedLine = "Play it from the main menu.";

// Builds the unlocked notice (inactive, out of view above the top edge) with its
// MessageDailyModeLockStatus; `parent` nullptr puts it at the scene root.
engine::Ref<engine::GameObject> BuildDailyModeUnlockedNotice(engine::GameObject* parent);

// Registers "notiDailyModeUnlockedBgr" with PrefabsManager.
void RegisterDailyModeNotices();

}  // namespace blockhat
