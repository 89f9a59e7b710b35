// The settings panel's controls: sound, music, the day/night theme and the auto-claim switch. Each
// change is stored at once; sound and music changes are also copied to the cloud save.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/notifications/Notification.h"

namespace blockhat {

class SoundMusicToogle : public engine::Clonable<SoundMusicToogle>, public NotificationObserver {
  public:
    static constexpr std::string_view keyAutoClaim = "auto_claim_reward";

    std::string spriteSoundOn = "Sprites/Icon/SoundOn", spriteSoundOnHover = "Sprites/Icon/SoundOn";
    std::string spriteSoundOff = "Sprites/Icon/SoundOff", spriteSoundOffHover = "Sprites/Icon/SoundOff";
    std::string spriteMusicOn = "Sprites/Icon/MusicOn", spriteMusicOnHover = "Sprites/Icon/MusicOn";
    std::string spriteMusicOff = "Sprites/Icon/MusicOff", spriteMusicOffHover = "Sprites/Icon/MusicOff";
    std::string spriteDay = "Sprites/Icon/Sun", spriteDayHover = "Sprites/Icon/Sun";
    std::string spriteNight = "Sprites/Icon/Moon", spriteNightHover = "Sprites/Icon/Moon";

    // The icons that show each state, their buttons, and optional state labels ("ON" / "OFF").
    engine::Ref<engine::ui::Image> imgButtonToogleMusic, imgButtonToogleSound, imgButtonToogleDayNight;
    engine::Ref<engine::ui::Button> buttonMusic, buttonSound, buttonDayNight;
    engine::Ref<engine::ui::Text> textMusic, textSound, textDayNight;
    engine::Ref<engine::ui::Toggle> toggleAutoClaim;
    // The auto-claim switch's state label ("ON" / "OFF"), optional.
    engine::Ref<engine::ui::Text> textAutoClaim;

    void Start() override;
    void OnDestroy() override;
    // "UpdateWithNewGameData" (posted when a cloud read or write finished): refresh.
    void HandleNotification(const Notification& notification) override;

    // Refreshes every control from the settings record and applies the switches to the sources.
    void UpdateWithNewGameData();
    void ToogleSound();
    void ToogleMusic();
    void ToogleDayNight();
    void ToggleAutoClaimValueChanged(bool isOn);
    // True when "auto_claim_reward" exists and is greater than 0.
    [[nodiscard]] static bool GetAutoClaim();

  private:
    void UpdateSoundButton();
    void UpdateMusicButton();
    void UpdateDayNightButton();
    bool observing_ = false;
};

}  // namespace blockhat
