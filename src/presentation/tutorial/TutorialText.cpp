// Styles a tutorial text at start.
#include "presentation/tutorial/TutorialText.h"

#include "engine/GameObject.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace blockhat {

void TutorialText::Start() {
    engine::GameObject& o = gameObject();
    if (auto* text = o.GetComponent<engine::ui::Text>()) {
        // The text keeps its own alpha (a fade may be running).
        text->color = engine::Color{kTextColour.r, kTextColour.g, kTextColour.b, text->color.a};
    }
    auto* outline = o.GetComponent<engine::ui::Outline>();
    if (outline == nullptr) outline = &o.AddComponent<engine::ui::Outline>();
    outline->SetEnabled(true);
    outline->effectDistance = kOutlineDistance;
    outline->effectColor = kOutlineColour;
}

}  // namespace blockhat
