// The rules pop-up of a mode: one page of text with a small picture, shown once after the tutorial.
#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/CanvasGame.h"
#include "screens/PrefabsManager.h"

#include <string>
#include <vector>

namespace blockhat {

// The lists are indexed by mode number. Texts write "@" where a line breaks; a picture is a template
// built under imageTutorial. The double-cross layout is a CanvasTutorial whose page is laid out once in
// its template, so its lists stay empty and nothing is replaced at start.
class CanvasTutorial : public engine::Clonable<CanvasTutorial, CanvasGame> {
  public:
    engine::Ref<engine::ui::Text> textMessage;
    engine::Ref<engine::GameObject> imageTutorial;
    engine::Ref<engine::ui::Button> buttonOk;
    std::vector<std::string> listStringTutorial;
    std::vector<std::string> listStringTutorialHex;
    std::vector<PrefabsManager::Builder> listImageTutorialSQRPrefab;
    std::vector<PrefabsManager::Builder> listImageTutorialHexPrefab;

    void Awake() override;
    // Fills the page for the running board kind and mode, then slides in from the left.
    void Start() override;
    // Once in view it pauses the game (by force); once out of view it resumes it.
    void DidShowPanelMain() override;
    void DidHidePanelMain() override;
    void ButtonOk();

    // The text with every "@" turned into a line break.
    [[nodiscard]] static std::string WithLineBreaks(std::string text);
};

}  // namespace blockhat
