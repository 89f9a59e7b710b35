// The main menu's behaviour: the board kind switch, one card per mode of that kind with its best score,
// and a game of the chosen mode started from a card.
#pragma once

#include <string>
#include <vector>

#include "core/GameMode.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace blockhat {

class MainMenuScreen : public engine::Clonable<MainMenuScreen> {
  public:
    // The menu on screen while it exists.
    static inline engine::Ref<MainMenuScreen> instance;
    // The board kind whose cards show when the menu next opens (a game's "select mode" sets it to the
    // kind just played).
    static inline bool showHexFirst = false;
    // Set by a game's "select mode": the cards greet the player with a short pulse, as a pointer to
    // where the modes are.
    static inline bool highlightModes = false;

    // The modes of each board kind, in card order.
    [[nodiscard]] static const std::vector<GameMode>& ModesOf(bool isHex);

    // One mode's card: its button, the best score line, the saved game line (hidden without a saved
    // game) and the empty "Preview" object that holds the mode's small preview.
    struct Card {
        GameMode mode = GameMode::None;
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::ui::Text> textBest;
        engine::Ref<engine::ui::Text> textSaved;
        engine::Ref<engine::GameObject> preview;
    };

    bool isHex = false;
    engine::Ref<engine::GameObject> panelSquare;
    engine::Ref<engine::GameObject> panelHex;
    engine::Ref<engine::ui::Button> buttonSquare;
    engine::Ref<engine::ui::Button> buttonHex;
    engine::Ref<engine::ui::Text> textMagicHats;
    std::vector<Card> squareCards;
    std::vector<Card> hexCards;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SelectSquare();
    void SelectHex();
    // Starts a game of the mode on the board kind shown (once; later presses are ignored).
    void PlayMode(GameMode mode);
    // Refills every card's best and saved-game lines from the stored records.
    void LoadData();

    [[nodiscard]] const std::vector<Card>& shownCards() const { return isHex ? hexCards : squareCards; }
    // The card of a mode on a board kind; nullptr when that kind has no such mode.
    [[nodiscard]] const Card* FindCard(bool hex, GameMode mode) const;
    [[nodiscard]] bool starting() const { return starting_; }

  private:
    void ShowBoardKind(bool hex);
    bool starting_ = false;
};

}  // namespace blockhat
