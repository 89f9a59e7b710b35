// The more-games panels: buttons promoting the publisher's other games, filled from remote settings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/ButtonFunction.h"
#include "screens/moregames/WWWImage.h"

namespace blockhat {

// An entry "picture address&app id" split into its parts; nothing without both.
struct MoreGamesEntry {
    std::string pictureUrl;
    std::string appID;
};
[[nodiscard]] std::optional<MoreGamesEntry> ParseMoreGamesEntry(const std::optional<std::string>& entry);
// The name shown under a promoted game: the last part of its app id in capitals, dashes and underscores
// as spaces ("com.example.hex_blocks" -> "HEX BLOCKS"); at most kMaxGameNameLength characters.
inline constexpr std::size_t kMaxGameNameLength = 14;
[[nodiscard]] std::string GameNameOf(const std::string& appID);

// One promoted game: its picture from the web and its store page.
class ButtonMoreGames : public engine::Clonable<ButtonMoreGames, ButtonFunction> {
  public:
    std::string appID;
    engine::Ref<WWWImage> wwwImage;
    // The game's name under its picture (optional).
    engine::Ref<engine::ui::Text> textName;

    // Fills the button from an entry and starts its picture; hides the button and answers false for an
    // absent entry or one without "&".
    bool LoadData(const std::optional<std::string>& entry);
    // Opens the store page of appID (the return to the app is one the game caused).
    void OnClick() override;
};

// A list of promoted games, filled from "MoreGamesData" at start.
class MoreGamesContainer : public engine::Clonable<MoreGamesContainer> {
  public:
    std::vector<engine::Ref<ButtonMoreGames>> buttons;
    // Hides the panel (optional).
    engine::Ref<engine::ui::Button> buttonClose;

    void Awake() override;
    void Start() override;
    // Button i loads entry i when online with at least one entry a button; otherwise the whole
    // container hides. A picture that does not arrive hides the container too: a panel of empty
    // frames promotes nothing. Answers whether the list is shown.
    bool LoadList(bool online, const std::optional<std::vector<std::string>>& entries);
    // Hides the panel (the object this sits on).
    virtual void HidePanel();
};

// A slide-in panel: a list of games, or the single new game, with a show/hide tab.
class MoreGamesContainerFW : public engine::Clonable<MoreGamesContainerFW, MoreGamesContainer> {
  public:
    engine::Ref<engine::ui::Button> buttonShowHide;
    engine::Ref<engine::GameObject> iconShowHide;
    engine::Ref<engine::GameObject> panelMain;
    bool isNewGame = false;
    engine::Vec3 posShowNew{874.0f, 0.0f, 0.0f};
    engine::Vec3 posShowMore{308.0f, 0.0f, 0.0f};
    engine::Vec3 posHide{1082.0f, 0.0f, 0.0f};
    // Panels open shown; the choice is kept for the rest of the run.
    static inline bool isShow = true;

    void Start() override;
    void HidePanel() override;
    // The tab: toggles isShow and slides the panel (0.2 s, easing out past the mark) and turns the icon.
    void ToggleShow();

  private:
    void Place(bool animate);
};

// The menu's new-game button: hidden until the picture of the "NewGame" entry has arrived, then pulses.
class ButtonShowNewGame : public engine::Clonable<ButtonShowNewGame, ButtonMoreGames> {
  public:
    void Start() override;

  private:
    engine::Coroutine Pulse();
};

// Builders (world units of the reference view). The list panel holds `count` buttons side by side.
engine::GameObject& BuildMoreGamesPanel(engine::GameObject& parent, engine::Vec2 at, int count);
// The new-game button, inactive until its picture arrives, under `slot`.
engine::GameObject& BuildButtonShowNewGame(engine::GameObject& slot);

}  // namespace blockhat
