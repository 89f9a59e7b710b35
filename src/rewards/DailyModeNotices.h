// Lays out the daily mode's "unlocked" and "locked" notices and registers them as templates.
#pragma once

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace blockhat {

// The template name of the notice telling that the daily mode has just been unlocked.
inline constexpr std::string_view kDailyModeUnlockedNotice = "notiDailyModeUnlockedBgr";

// The template name of the notice telling that the daily mode is still locked.
inline constexpr std::string_view kDailyModeLockedNotice = "notiDailyModeLockedBgr";

// The notices' two lines of text.
inline constexpr std::string_view kDailyModeUnlockedTitle = "Daily challenge unlocked!";
inline constexpr std::string_view kDailyModeUnlockedLine = "Play it from the main menu.";
inline constexpr std::string_view kDailyModeLockedTitle = "Daily challenge locked";
inline constexpr std::string_view kDailyModeLockedLine = "Score 1100 points in one game to unlock it.";

// Builds the unlocked notice (inactive, out of view above the top edge) with its
// MessageDailyModeLockStatus; `parent` nullptr puts it at the scene root.
engine::Ref<engine::GameObject> BuildDailyModeUnlockedNotice(engine::GameObject* parent);
// The same card telling that the mode is locked and how to unlock it.
engine::Ref<engine::GameObject> BuildDailyModeLockedNotice(engine::GameObject* parent);

// Registers "notiDailyModeUnlockedBgr" and "notiDailyModeLockedBgr" with PrefabsManager.
void RegisterDailyModeNotices();

}  // namespace blockhat
