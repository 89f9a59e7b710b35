// One row of the mode selection: a mode's name, its best score and the score of its saved game.
#include "screens/ButtonSelectMode.h"

#include <fmt/format.h>

#include "screens/ModeScores.h"

namespace blockhat {

void ButtonSelectMode::LoadData(GameMode mode, bool hex) {
    gameMode = mode;
    isHex = hex;
    if (engine::ui::Text* t = textHighscore.get()) t->text = fmt::format("{}", BestScoreOf(hex, mode));
    engine::ui::Text* saved = textScore.get();
    if (saved == nullptr) return;
    const std::optional<int> score = SavedGameScoreOf(hex, mode);
    saved->gameObject().SetActive(score.has_value());
    // The hex board's line keeps the tab its layout was written with.
    if (score) saved->text = fmt::format("{}Score: {}", hex ? "\t" : "", *score);
}

void ButtonSelectMode::DisableButton() {
    if (engine::ui::Button* b = button.get()) {
        b->transition = engine::ui::Button::Transition::ColorTint;
        b->SetInteractable(false);
    }
}

void ButtonSelectMode::Update() {
    const engine::ui::Button* b = button.get();
    const bool pressed = b != nullptr && b->state() == engine::ui::Button::State::Pressed;
    if (pressed == pressedLook_) return;
    pressedLook_ = pressed;
    if (engine::GameObject* border = hoverBorder.get()) border->SetActive(pressed);
    if (engine::ui::Image* play = imagePlay.get())
        play->gameObject().transform().localScale =
            pressed ? engine::Vec3{0.88f, 0.88f, 1.0f} : engine::Vec3{1.0f, 1.0f, 1.0f};
}

}  // namespace blockhat
