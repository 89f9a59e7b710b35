// The visible keyboard focus: a two-tone rounded frame drawn around the focused button.
#include "screens/FocusRing.h"

#include "engine/ui/Image.h"
#include "screens/LayoutKit.h"

namespace blockhat {

// Keeps a sliced frame image under a screen's root, looked up by its object name, and fits it
// around a world rectangle. Of builds it hidden on first use, Surround places and shows it, and
// Hide switches its object off. Nothing is stored apart from the object's transform, image size
// and active flag, and worldRect works the covered area back out of these.
FocusRing& FocusRing::Of(engine::GameObject& root) {
    if (engine::Transform* found = root.transform().Find(kObjectName)) {
        if (auto* ring = found->gameObject().GetComponent<FocusRing>()) return *ring;
    }
    engine::GameObject& object = layout::Child(root, std::string(kObjectName), {0.0f, 0.0f});
    engine::ui::Image& image = layout::AddImage(object, std::string(kSprite), {1.0f, 1.0f});
    image.type = engine::ui::Image::Type::Sliced;
    image.raycastTarget = false;
    layout::AllowOverlap(object, "the keyboard focus ring surrounds its button");
    auto& ring = object.AddComponent<FocusRing>();
    object.SetActive(false);
    return ring;
}

// Looks the ring up without going through Of, so hiding on a screen that has none builds nothing.
void FocusRing::HideOn(engine::GameObject& root) {
    if (engine::Transform* found = root.transform().Find(kObjectName)) {
        if (auto* ring = found->gameObject().GetComponent<FocusRing>()) ring->Hide();
    }
}

void FocusRing::Surround(engine::Rect world) {
    engine::GameObject& object = gameObject();
    engine::Transform& t = object.transform();
    // Above every other part of the screen, including any made after the ring.
    if (const engine::Transform* parent = t.parent();
        parent && t.GetSiblingIndex() + 1 != parent->childCount())
        t.SetAsLastSibling();
    const engine::Vec2 centre = world.center();
    t.SetPosition({centre.x, centre.y, t.position().z});
    const engine::Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : engine::Vec3::One();
    auto* image = object.GetComponent<engine::ui::Image>();
    // A parent scale of zero counts as 1, which keeps the divisions below finite.
    const float sx = parentScale.x != 0.0f ? parentScale.x : 1.0f;
    const float sy = parentScale.y != 0.0f ? parentScale.y : 1.0f;
    // The size is local, so the parent's scale is divided out: a 3-unit-wide button under scale
    // 0.5 gets (3 + 0.4) / 0.5 = 6.8.
    image->size = {(world.w + 2.0f * kOutset) / sx, (world.h + 2.0f * kOutset) / sy};
    object.SetActive(true);
}

void FocusRing::Hide() {
    gameObject().SetActive(false);
}

engine::Rect FocusRing::worldRect() const {
    const auto* image = gameObject().GetComponent<engine::ui::Image>();
    const engine::Vec3 scale = transform().lossyScale();
    const engine::Vec3 at = transform().position();
    const float w = image->size.x * scale.x;
    const float h = image->size.y * scale.y;
    return {at.x - w * 0.5f, at.y - h * 0.5f, w, h};
}

}  // namespace blockhat
