// The main menu's buttons, one class each: what a press does and the press name it logs.
#pragma once

#include "screens/ButtonFunction.h"

namespace blockhat {

// The mode selection, square board in front.
class ButtonPlay : public engine::Clonable<ButtonPlay, ButtonFunction> {
  public:
    ButtonPlay() { firebaseEventKey = "home_play_1010"; }
    void OnClick() override;
};

// The mode selection, hex board in front.
class ButtonPlayHex : public engine::Clonable<ButtonPlayHex, ButtonFunction> {
  public:
    ButtonPlayHex() { firebaseEventKey = "home_play_hex"; }
    void OnClick() override;
};

// A double-cross game on the 7 x 7 square board.
class ButtonPlayDoubleCross : public engine::Clonable<ButtonPlayDoubleCross, ButtonFunction> {
  public:
    ButtonPlayDoubleCross() { firebaseEventKey = "home_play_double_cross"; }
    void OnClick() override;
};

// A classic square game at once.
class ButtonPlayNow : public engine::Clonable<ButtonPlayNow, ButtonFunction> {
  public:
    void OnClick() override;
};

// A classic square game with the tutorial flag set.
class ButtonShowTutorial : public engine::Clonable<ButtonShowTutorial, ButtonFunction> {
  public:
    void OnClick() override;
};

// The leaderboards (signing in first when needed).
class ButtonLeader : public engine::Clonable<ButtonLeader, ButtonFunction> {
  public:
    ButtonLeader() { firebaseEventKey = "home_leaderboard"; }
    void OnClick() override;
};

// The skin picker, by its template name.
class ButtonSettings : public engine::Clonable<ButtonSettings, ButtonFunction> {
  public:
    ButtonSettings() { firebaseEventKey = "home_settings"; }
    void OnClick() override;
};

// The menu's settings pop-up.
class ButtonMoreSettings : public engine::Clonable<ButtonMoreSettings, ButtonFunction> {
  public:
    ButtonMoreSettings() { firebaseEventKey = "home_settings"; }
    void OnClick() override;
};

// This app's page on the store; the player counts as having rated.
class ButtonRate : public engine::Clonable<ButtonRate, ButtonFunction> {
  public:
    ButtonRate() { firebaseEventKey = "home_rate"; }
    void OnClick() override;
};

// A rewarded video for a few hats; hidden until a video has loaded.
class ButtonWatchAds : public engine::Clonable<ButtonWatchAds, ButtonFunction> {
  public:
    ButtonWatchAds() { firebaseEventKey = "home_watch_reward_ads"; }
    void OnClick() override;
};

// A new e-mail to the support address, with the device and app details in its body.
class ButtonEmail : public engine::Clonable<ButtonEmail, ButtonFunction> {
  public:
    ButtonEmail() { firebaseEventKey = "home_email"; }
    void OnClick() override;
    // The "mailto:" address the button opens.
    [[nodiscard]] static std::string SupportMailAddress();
};

}  // namespace blockhat
