// Lays out the first-run tutorial on the game screen: in the band above the board that the hidden top
// panel leaves free, so the messages never sit under the hand or the pieces.
#include "presentation/tutorial/TutorialInGameBuilder.h"

#include "core/GameController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/tutorial/TutorialBoards.h"
#include "presentation/tutorial/TutorialInGame.h"
#include "presentation/tutorial/TutorialInGameSteps.h"
#include "presentation/tutorial/TutorialText.h"
#include "screens/LayoutKit.h"

#include <memory>
#include <string>

namespace blockhat {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

// The band between the view's top (13.7) and the board's panel (its top near 8.7).
constexpr Vec2 kMessageAt{0.0f, 10.45f};
constexpr Vec2 kMessageSize{14.2f, 2.9f};
constexpr float kMessageFont = 0.66f;
constexpr Vec2 kSkipAt{5.75f, 12.75f};
constexpr Vec2 kSkipSize{2.9f, 1.0f};
constexpr Vec2 kStepLabelAt{-5.2f, 12.75f};
// The hat's explanation, beside the hat at the bottom (the hand's path from the tray to the hat runs
// down the middle).
constexpr Vec2 kHatIntroAt{4.6f, -12.1f};
constexpr Vec2 kHatIntroSize{5.4f, 2.2f};
constexpr Vec2 kHatCountAt{-0.95f, -12.85f};

// The step messages (the second step's message after the turn is its own).
constexpr const char* kMessages[kTutorialSteps] = {
    "Drag the block into the gap\nto complete the line",
    "Tap the button under the block\nto turn it",
    "Fill several lines at once\nfor a bigger score",
    "Drop the big block on the magic hat\nto swap it for a single cell",
};

ui::Text& AddTutorialText(GameObject& parent, const std::string& name, const std::string& text, float font,
                          Vec2 at, Vec2 size) {
    ui::Text& t = layout::AddText(parent, name, text, font, at, size, TutorialText::kTextColour);
    t.gameObject().AddComponent<TutorialText>();
    return t;
}

template <typename Step>
Step& AddStep(GameObject& root, int index, const std::string& message) {
    GameObject& o = layout::Child(root, "Step " + std::to_string(index + 1), {0.0f, 0.0f});
    o.SetActive(false);
    Step& step = o.template AddComponent<Step>();
    step.stepIndex = index;
    ui::Text& text = AddTutorialText(o, "TextMessage", message, kMessageFont, kMessageAt, kMessageSize);
    step.textMessage = text.GetRef<ui::Text>();
    AddTutorialText(o, "TextStep",
                    "STEP " + std::to_string(index + 1) + " / " + std::to_string(kTutorialSteps), 0.5f,
                    kStepLabelAt, {4.0f, 0.8f});
    return step;
}

}  // namespace

TutorialInGame& BuildTutorialInGame(GameController& controller) {
    GameObject& root = layout::CanvasRoot("TutorialInGame", "UI", 5);
    TutorialInGame& lead = root.AddComponent<TutorialInGame>();

    // A soft dark plate under the messages, so they read on the day and the night backgrounds.
    GameObject& plate = layout::Child(root, "MessagePlate", kMessageAt);
    ui::Image& plateImage = layout::AddImage(plate, "Sprites/Panel/Dark", kMessageSize);
    plateImage.type = ui::Image::Type::Sliced;
    plateImage.color = engine::Color{1.0f, 1.0f, 1.0f, 0.85f};

    lead.steps.push_back(AddStep<TutorialInGameStep>(root, 0, kMessages[0]).GetRef<TutorialInGameStep>());
    lead.steps.push_back(AddStep<TurorialInGameStep2FW>(root, 1, kMessages[1]).GetRef<TutorialInGameStep>());
    lead.steps.push_back(AddStep<TurorialInGameStep3FW>(root, 2, kMessages[2]).GetRef<TutorialInGameStep>());
    TurorialInGameStep4FW& hatStep = AddStep<TurorialInGameStep4FW>(root, 3, kMessages[3]);
    lead.steps.push_back(hatStep.GetRef<TutorialInGameStep>());

    // The hat's explanation and the tutorial's hat count, parts of the last step.
    GameObject& intro = layout::Child(hatStep.gameObject(), "MagicHatIntro", kHatIntroAt);
    ui::Image& bubble = layout::AddImage(intro, "Sprites/Panel/Dark", kHatIntroSize);
    bubble.type = ui::Image::Type::Sliced;
    bubble.color = engine::Color{1.0f, 1.0f, 1.0f, 0.9f};
    AddTutorialText(intro, "Text", "MAGIC HAT\nturns a block\ninto one cell", 0.48f, {0.0f, 0.0f},
                    {kHatIntroSize.x - 0.4f, kHatIntroSize.y - 0.2f});
    intro.SetActive(false);
    hatStep.magicHatIntro = intro.GetRef();
    GameObject& badge = layout::Child(hatStep.gameObject(), "HatCount", kHatCountAt);
    layout::AddImage(badge, "Sprites/Button/RoundOrange", {1.0f, 1.0f});
    hatStep.textHatCount =
        layout::AddText(badge, "Text", "1", 0.55f, {0.0f, 0.0f}, {1.0f, 0.8f}, engine::Color::White())
            .GetRef<ui::Text>();

    // The skip control ends the tutorial at once, as its completion does.
    const layout::ButtonLook look = layout::CentredLabelLook("Grey", kSkipSize, 0.48f);
    ui::Button& skip = layout::AddSlicedButton(root, "ButtonSkip", kSkipAt, look, "SKIP").button;
    const engine::Ref<TutorialInGame> leadRef = lead.GetRef<TutorialInGame>();
    skip.onClick.AddListener([leadRef] {
        if (TutorialInGame* t = leadRef.get()) t->FinishTutorial();
    });
    lead.canvasSkip = skip.gameObject().GetRef();

    controller.tutorialInGameObject = root.GetRef();
    controller.tutorialInGame = std::dynamic_pointer_cast<TutorialHooks>(lead.shared_from_this());
    return lead;
}

}  // namespace blockhat
