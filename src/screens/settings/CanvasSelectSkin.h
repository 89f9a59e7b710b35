// The skin picker: a row of skins for each board kind, each shown by a few of its cells in a frame; the
// chosen one is stored at once (and applies at once where skins may change during a run).
#pragma once

#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "screens/CanvasGame.h"

namespace blockhat {

class CanvasSelectSkin : public engine::Clonable<CanvasSelectSkin, CanvasGame> {
  public:
    static constexpr std::string_view kTemplate = "CanvasSelectSkin";
    // RGB (160, 160, 160) frames; the chosen one RGB (100, 100, 100).
    static constexpr engine::Color kFrameColor{160.0f / 255.0f, 160.0f / 255.0f, 160.0f / 255.0f, 1.0f};
    static constexpr engine::Color kChosenFrameColor{100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 1.0f};
    // The check mark badge shown on the chosen skin of each row (a child of its button).
    static constexpr std::string_view kChosenMarkName = "ChosenMark";

    // One button per skin of each board kind; the first image inside each is its frame.
    std::vector<engine::Ref<engine::ui::Button>> buttons;
    std::vector<engine::Ref<engine::ui::Button>> buttonsHex;
    engine::Ref<engine::GameObject> mainPanel;
    engine::Ref<engine::ui::Button> buttonBack;

    void Awake() override;
    void Start() override;
    void DidShowPanelMain() override;
    void DidHidePanelMain() override;

    // Marks the chosen skin of a row, stores it for that board kind and logs "skin_change".
    void ButtonSelect(bool hexRow, int index);
    void ButtonBack();

  private:
    void Mark(bool hexRow, int index);
};

// Builds the picker under parent (nullptr: the scene root), active.
engine::Ref<engine::GameObject> BuildCanvasSelectSkin(engine::GameObject* parent);

}  // namespace blockhat
