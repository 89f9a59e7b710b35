// The base of the game-over pop-ups: final score and best, the mode's name and the exploded-bomb marker.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/CanvasGame.h"

namespace blockhat {

class CanvasGameOver : public engine::Clonable<CanvasGameOver, CanvasGame> {
  public:
    // The open game-over pop-up, if any.
    static inline engine::Ref<CanvasGameOver> instance;
    static constexpr std::string_view kBombExplodedText = "BOMB EXPLODED!";
    // The same marker at the end of a time-mode game, and the title of a won game.
    static constexpr std::string_view kTimeUpText = "TIME UP!";
    static constexpr std::string_view kWinText = "ALL ICE CLEARED!";

    engine::Ref<engine::ui::Image> mainImage;
    std::string spriteBombExploded;  // empty: the layout has none
    engine::Ref<engine::ui::Text> textMessage;
    engine::Ref<engine::GameObject> panelMessage;
    engine::Ref<engine::ui::Text> textFinalPoints;
    engine::Ref<engine::ui::Text> textBest;
    engine::Ref<engine::ui::Text> textModeName;
    engine::Ref<engine::ui::Button> buttonWatchAd;
    engine::Ref<engine::ui::Button> buttonShareFb;
    // The game ended by an explosion or by the clock.
    bool isBombExplode = false;
    // The game was won (time mode: every ice cell cleared in time).
    bool isWin = false;

    void Start() override;
    void OnDestroy() override;
    // The back key does not close it: the player answers it with its own buttons.
    bool OnBackKey() override { return true; }
    // Hides the message panel, shows the main panel and slides it in.
    virtual void ShowPanel();
};

}  // namespace blockhat
