// The settings panel's controls.
#include "screens/settings/SoundMusicToogle.h"

#include "core/GameController.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/GPG_CloudSaveSystem.h"
#include "persistence/GameData.h"
#include "persistence/SaveLoad.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/theme/ThemeModeController.h"
#include "services/FirebaseTracker.h"
#include "services/app/GlobalServices.h"
#include "services/notifications/NotificationCenter.h"

namespace blockhat {
namespace {

// The caller picks the sprites and on picks the text, so both must come from the same state.
// Day/night passes day as on, giving "DAY" or "NIGHT". Each reference may be null and is then
// skipped.
void ShowState(const engine::Ref<engine::ui::Image>& icon, const engine::Ref<engine::ui::Button>& button,
               const engine::Ref<engine::ui::Text>& label, bool on, const std::string& sprite,
               const std::string& hover, std::string_view onText, std::string_view offText) {
    if (engine::ui::Image* image = icon.get()) image->sprite = sprite;
    // Despite the parameter's name, this picture is used for the pressed state.
    if (engine::ui::Button* b = button.get()) b->spriteState.pressedSprite = hover;
    if (engine::ui::Text* text = label.get()) text->text = std::string(on ? onText : offText);
}

}  // namespace

void SoundMusicToogle::Start() {
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->AddObserver(*this, GlobalServices::UpdateNotificationID);
        // Remembered so that OnDestroy removes the observer only if it was really added, for
        // instance not when Start never ran.
        observing_ = true;
    }
    const engine::Ref<SoundMusicToogle> self = GetRef<SoundMusicToogle>();
    // Takes a member function pointer so the three buttons share one guarded listener. The
    // listener copies self and act, as it outlives Start.
    const auto bind = [&self](const engine::Ref<engine::ui::Button>& button,
                              void (SoundMusicToogle::*act)()) {
        if (engine::ui::Button* b = button.get())
            b->onClick.AddListener([self, act] {
                if (SoundMusicToogle* panel = self.get()) (panel->*act)();
            });
    };
    bind(buttonSound, &SoundMusicToogle::ToogleSound);
    bind(buttonMusic, &SoundMusicToogle::ToogleMusic);
    bind(buttonDayNight, &SoundMusicToogle::ToogleDayNight);
    if (engine::ui::Toggle* toggle = toggleAutoClaim.get()) {
        toggle->onValueChanged.AddListener([self](bool isOn) {
            if (SoundMusicToogle* panel = self.get()) panel->ToggleAutoClaimValueChanged(isOn);
        });
    }
    // The first fill of icons and labels; until this call they show no setting.
    UpdateWithNewGameData();
}

void SoundMusicToogle::OnDestroy() {
    if (!observing_) return;
    // Asked for again instead of kept from Start, because the center may be gone by the time this
    // object is destroyed.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->RemoveObserver(*this, GlobalServices::UpdateNotificationID);
}

void SoundMusicToogle::HandleNotification(const Notification& notification) {
    if (notification.name == GlobalServices::UpdateNotificationID) UpdateWithNewGameData();
}

// Also updates the audio, since new game data can carry different sound and music switches, not
// just a different look for the buttons.
void SoundMusicToogle::UpdateWithNewGameData() {
    UpdateSoundButton();
    UpdateMusicButton();
    UpdateDayNightButton();
    // Set without notifying, otherwise a mere refresh would call ToggleAutoClaimValueChanged and
    // write the preference back.
    if (engine::ui::Toggle* toggle = toggleAutoClaim.get()) toggle->SetIsOnWithoutNotify(GetAutoClaim());
    if (engine::ui::Text* text = textAutoClaim.get()) text->text = GetAutoClaim() ? "ON" : "OFF";
    AudioManager::UpdateMusic();
    AudioManager::UpdateSound();
}

// The record stores "off" flags, so false means the sound plays. The flip comes first because
// everything after it works from the new value, and the local save is made before the cloud copy.
void SoundMusicToogle::ToogleSound() {
    GameData& data = GameData::GetSharedGamedata();
    data.isSoundOff = !data.isSoundOff;
    SaveLoad::SaveGame();
    AudioManager::UpdateSound();
    UpdateSoundButton();
    FirebaseTracker::LogPressButton("toggle_sound");
    GPG_CloudSaveSystem::Instance().SaveToCloud();
}

// Same order as ToogleSound: flip, local save, audio, button, then cloud.
void SoundMusicToogle::ToogleMusic() {
    GameData& data = GameData::GetSharedGamedata();
    data.isMusicOff = !data.isMusicOff;
    SaveLoad::SaveGame();
    AudioManager::UpdateMusic();
    UpdateMusicButton();
    FirebaseTracker::LogPressButton("toggle_music");
    GPG_CloudSaveSystem::Instance().SaveToCloud();
}

// The theme is not part of GameData, so neither SaveGame nor the cloud save is called. The
// returned value is dropped because UpdateDayNightButton asks for the mode again, which is why it
// must follow the toggle.
void SoundMusicToogle::ToogleDayNight() {
    (void)ThemeModeController::ToogleThemeMode();
    UpdateDayNightButton();
    FirebaseTracker::LogPressButton("toggle_day_night");
    // An open game redresses its board and tray in the new theme.
    if (GameController* game = GameController::instance.get()) game->UpdateSkin();
}

// Kept in PlayerPrefs as 1 or 0, apart from GameData, and not sent to the cloud here. The switch
// has already changed, so only its label needs updating.
void SoundMusicToogle::ToggleAutoClaimValueChanged(bool isOn) {
    engine::PlayerPrefs::SetInt(keyAutoClaim, isOn ? 1 : 0);
    if (engine::ui::Text* text = textAutoClaim.get()) text->text = isOn ? "ON" : "OFF";
}

bool SoundMusicToogle::GetAutoClaim() {
    // A player who never touched the switch has no key and counts as off, as does a stored 0 or a
    // negative number.
    return engine::PlayerPrefs::HasKey(keyAutoClaim) && engine::PlayerPrefs::GetInt(keyAutoClaim) > 0;
}

void SoundMusicToogle::UpdateSoundButton() {
    // Inverted because the record holds the "off" flag while ShowState expects "on".
    const bool on = !GameData::GetSharedGamedata().isSoundOff;
    ShowState(imgButtonToogleSound, buttonSound, textSound, on, on ? spriteSoundOn : spriteSoundOff,
              on ? spriteSoundOnHover : spriteSoundOffHover, "ON", "OFF");
}

void SoundMusicToogle::UpdateMusicButton() {
    const bool on = !GameData::GetSharedGamedata().isMusicOff;
    ShowState(imgButtonToogleMusic, buttonMusic, textMusic, on, on ? spriteMusicOn : spriteMusicOff,
              on ? spriteMusicOnHover : spriteMusicOffHover, "ON", "OFF");
}

void SoundMusicToogle::UpdateDayNightButton() {
    const bool day = ThemeModeController::IsDayMode();
    ShowState(imgButtonToogleDayNight, buttonDayNight, textDayNight, day, day ? spriteDay : spriteNight,
              day ? spriteDayHover : spriteNightHover, "DAY", "NIGHT");
}

}  // namespace blockhat
