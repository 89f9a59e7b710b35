// The mode selection: a square and a hex panel of mode rows, tabs and arrows between them.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/CanvasNewGame.h"

namespace blockhat {

class CanvasSelectMode2In1 : public engine::Clonable<CanvasSelectMode2In1, CanvasNewGame> {
  public:
    // Template name (PrefabsManager) of the selection.
    static constexpr std::string_view kTemplateName = "CanvasSelectMode2In1";
    // How far a panel out of view sits from the centre, and the rows' slide.
    static constexpr float kPanelOffset = 15.4f;
    static constexpr float kRowSlideSeconds = 0.245f;
    static constexpr float kRowFirstDelay = 0.175f;
    static constexpr float kRowStepDelay = 0.1225f;
    static constexpr float kPanelMoveSeconds = 0.4f;

    static inline engine::Ref<CanvasSelectMode2In1> instance;

    engine::Ref<engine::GameObject> panelSquare;
    engine::Ref<engine::GameObject> panelHex;
    engine::Ref<engine::ui::Button> buttonNext;
    engine::Ref<engine::ui::Button> buttonBack;
    engine::Ref<engine::ui::Button> buttonTabSquare;
    engine::Ref<engine::ui::Button> buttonTabHex;
    engine::Ref<engine::GameObject> imageSquareFocused;
    engine::Ref<engine::GameObject> imageHexFocused;
    engine::Ref<engine::ui::Text> textBoardSize;
    std::vector<engine::Ref<ButtonSelectMode>> squareButtons;
    std::vector<engine::Ref<ButtonSelectMode>> hexButtons;
    // The rows of the panel shown first.
    std::vector<engine::Ref<ButtonSelectMode>> buttons;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void DidShowPanelMain() override;

    // Tabs and arrows; ignored while a panel is moving or when that board kind is already in front.
    void SelectSquare();
    void SelectHex();
    // Refills every row of both panels.
    void LoadData();
    [[nodiscard]] bool panelMoving() const;

  private:
    void ShowTabs();
    void SlideRowsIn();
    void FinishRowSlides();
    float panelMovingUntil_ = 0.0f;
};

}  // namespace blockhat
