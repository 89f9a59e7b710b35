// Hex cell objects: bombs, their countdown and warning, sorting, and the hint look.
#include "hex/TileHex.h"

#include <string>

#include "core/BombWarning.h"
#include "engine/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "services/notifications/NotificationCenter.h"

namespace blockhat {

using engine::GameObject;

namespace {

// Gives a hex cell an optional bomb, built from child objects on first use and reused afterwards.
// Setting a bomb hides the cell's own sprite, resets the look and subscribes the cell to the
// countdown notification; each notification then lowers the counter, shows the warning at the
// threshold and reports the explosion through a callback at zero. Marking the cell as removed
// stops the countdown, and destroying it drops the callback and the subscription. Sorting changes
// are passed on to the bomb's parts so they stay stacked above the cell.
constexpr const char* kBombSprite = "Sprites/Bomb/Bomb";
constexpr const char* kBombWarningSprite = "Sprites/Bomb/Warning";

// Tweens keyed by a component, alive while it exists.
engine::TweenTarget TargetOfComponent(engine::Component& component) {
    // The weak pointer lets the tween check that the component still exists without keeping it
    // alive.
    return {&component, [weak = component.weak_from_this()] { return !weak.expired(); }};
}

// Looks at direct children only and returns the first with the name, or null; a deeper object with
// the same name is not found.
engine::GameObject* FindChild(engine::GameObject& parent, const std::string& name) {
    engine::Transform& t = parent.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i).gameObject();
        if (child.name() == name) return &child;
    }
    return nullptr;
}

}  // namespace

void TileHex::Awake() {
    // A sprite reference assigned earlier is kept; the lookup only fills an empty one.
    if (!sp) {
        if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>()) {
            sp = renderer->GetRef<engine::SpriteRenderer>();
        }
    }
}

void TileHex::OnDestroy() {
    // The bomb and its counter label are children of the cell and go with it; a destroyed cell
    // never reports an explosion.
    onBombExploded = nullptr;
    // Only a cell that was given a bomb has subscribed, so only then is there an observer to take
    // off.
    if (isHaveBomb) {
        if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
            center->RemoveObserver(*this, kDecreaseBombCount);
        }
    }
}

void TileHex::HandleNotification(const Notification& notification) {
    // The answer can be dropped here because a bomb reaching zero also reports through
    // onBombExploded.
    if (notification.name == kDecreaseBombCount) (void)DecreaseBombCount();
}

void TileHex::SetHaveBomb() {
    SetHaveBomb(kNewBombCount, true);
}

void TileHex::EnsureBombObject() {
    // One bomb object serves the cell for good, so giving it a bomb again does not stack a second
    // set of children.
    if (bombObject) return;
    engine::Ref<engine::GameObject> bomb = engine::GameObject::Create("Bomb", &gameObject());
    auto& bombSprite = bomb->AddComponent<engine::SpriteRenderer>(kBombSprite);
    // Without a cell sprite the bomb keeps the renderer's default layer and order, and its
    // children still follow it.
    if (auto* own = sp.get()) {
        bombSprite.sortingLayerName = own->sortingLayerName;
        bombSprite.sortingOrder = own->sortingOrder + 1;
    }
    engine::Ref<engine::GameObject> warning = engine::GameObject::Create("BombWarning", bomb.get());
    auto& warningSprite = warning->AddComponent<engine::SpriteRenderer>(kBombWarningSprite);
    warningSprite.sortingLayerName = bombSprite.sortingLayerName;
    warningSprite.sortingOrder = bombSprite.sortingOrder + 1;
    (void)BombWarning::AddTo(*warning);
    warning->SetActive(false);
    // The counter sits on the bomb's round body, on a canvas of its own that draws above the warning.
    engine::Ref<engine::GameObject> label = engine::GameObject::Create("TextBomb", bomb.get());
    label->transform().localPosition = {-0.03f, -0.06f, 0.0f};
    auto& labelCanvas = label->AddComponent<engine::ui::Canvas>();
    labelCanvas.sortingLayerName = bombSprite.sortingLayerName;
    labelCanvas.sortingOrder = bombSprite.sortingOrder + 2;
    auto& text = label->AddComponent<engine::ui::Text>("", kBombLabelSize);
    text.size = {0.8f, 0.6f};
    text.raycastTarget = false;
    bombObject = bomb;
    textBomb = text.GetRef<engine::ui::Text>();
}

void TileHex::UpdateBombLabel() {
    if (auto* label = textBomb.get()) label->text = std::to_string(bombCount);
}

void TileHex::SetHaveBomb(int count, bool effect) {
    // A count of zero or less returns before any change, so a bomb already on the cell stays as it
    // was.
    if (count <= 0) return;
    isHaveBomb = true;
    bombCount = count;
    warningShown_ = false;
    if (auto* own = sp.get()) own->SetEnabled(false);
    EnsureBombObject();
    engine::GameObject& bomb = *bombObject;
    bomb.SetActive(true);
    // A reused bomb may still show the warning and red label of its last countdown, so both are
    // reset before the new count is judged.
    if (engine::GameObject* warning = FindChild(bomb, "BombWarning")) warning->SetActive(false);
    if (auto* label = textBomb.get()) label->color = engine::Color::White();
    UpdateBombLabel();
    bomb.transform().localEulerZ = 0.0f;
    bomb.transform().localScale = {1.0f, 1.0f, 1.0f};
    if (effect) {
        // Turns into view about its upright axis over a second, as a card turned face up.
        bomb.transform().localScale = {0.0f, 1.0f, 1.0f};
        (void)engine::DOScaleX(bomb.transform(), 1.0f, kBombTurnSeconds).SetEase(engine::Ease::OutBack);
    }
    // A bomb can start at or below the threshold, for example at 2, and would then never pass the
    // exact test in DecreaseBombCount. This must come after the reset above, which would otherwise
    // hide the warning again.
    if (bombCount <= kWarningCount) ShowWarning();
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->AddObserver(*this, kDecreaseBombCount);
    }
}

void TileHex::SetRemoved() {
    isRemoved = true;
}

bool TileHex::DecreaseBombCount() {
    // A cell being removed may still receive notifications until it is destroyed; this keeps its
    // bomb from exploding meanwhile.
    if (!isHaveBomb || isRemoved) return false;
    bombCount -= 1;
    UpdateBombLabel();
    // A bomb set to 9 shows its warning on the sixth call, when 3 is left, and gets here on the
    // ninth.
    if (bombCount == 0) {
        if (bombObject) {
            if (engine::GameObject* warning = FindChild(*bombObject, "BombWarning")) {
                warning->SetActive(true);
                if (auto* animation = warning->GetComponent<BombWarning>()) animation->SetExploded();
            }
        }
        // The callback comes last, after the label and warning are updated, and no member is
        // touched once it returns.
        if (onBombExploded) onBombExploded(*this);
        return true;
    }
    // Equality makes the warning start once, on the step from 4 to 3, rather than on each later
    // step.
    if (bombCount == kWarningCount) ShowWarning();
    return false;
}

void TileHex::ShowWarning() {
    warningShown_ = true;
    if (auto* label = textBomb.get()) label->color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    if (bombObject) {
        if (engine::GameObject* warning = FindChild(*bombObject, "BombWarning")) warning->SetActive(true);
    }
}

void TileHex::UpdateSortingOrder(int order) {
    // With order 10 the cell draws at 10, the bomb at 11, the warning at 12 and the counter's
    // canvas at 13, the same offsets EnsureBombObject uses.
    if (auto* own = sp.get()) own->sortingOrder = order;
    // The bomb draws just above the cell, its warning above the bomb.
    if (GameObject* bomb = bombObject.get()) {
        if (auto* bombSprite = bomb->GetComponent<engine::SpriteRenderer>())
            bombSprite->sortingOrder = order + 1;
        if (GameObject* warning = FindChild(*bomb, "BombWarning")) {
            if (auto* warningSprite = warning->GetComponent<engine::SpriteRenderer>()) {
                warningSprite->sortingOrder = order + 2;
            }
        }
        for (auto* c : bomb->GetComponentsInChildren<engine::ui::Canvas>(true)) c->sortingOrder = order + 3;
    }
}

void TileHex::UpdateSortingLayerName(const std::string& layerName) {
    if (auto* own = sp.get()) own->sortingLayerName = layerName;
    if (GameObject* bomb = bombObject.get()) {
        // The true argument takes in inactive children, so a warning that is still hidden appears
        // on the right layer later.
        for (auto* sprite : bomb->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            sprite->sortingLayerName = layerName;
        }
        for (auto* c : bomb->GetComponentsInChildren<engine::ui::Canvas>(true))
            c->sortingLayerName = layerName;
    }
}

void TileHex::RunHintEffect() {
    engine::SpriteRenderer* own = sp.get();
    if (own == nullptr) return;
    own->SetAlpha(0.7f);
    // The lambdas hold their own reference and test it on each use, so they do not depend on this
    // cell object still existing.
    engine::Ref<engine::SpriteRenderer> renderer = sp;
    engine::Tweens::To<float>([renderer] { return renderer ? renderer->alpha() : 0.0f; },
                              [renderer](float a) {
                                  if (renderer) renderer->SetAlpha(a);
                              },
                              0.3f, 1.0f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(TargetOfComponent(*own));
}

}  // namespace blockhat
