// One square cell object: a background cell, a filled board tile or a cell of a piece.
#include "core/Tile.h"

#include "core/Board.h"
#include "core/BombWarning.h"
#include "core/CoreTweens.h"
#include "core/TileDotsOverlay.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "screens/PrefabsManager.h"
#include "services/VersionConfig.h"
#include "services/notifications/NotificationCenter.h"

#include <fmt/format.h>

namespace blockhat {

namespace {

// The theme switch of the stored settings (1: day).
constexpr const char* kKeyIsDayMode = "key_is_day_mode";
constexpr const char* kBombSprite = "Sprites/Bomb/Bomb";
constexpr const char* kBombWarningSprite = "Sprites/Bomb/Warning";

}  // namespace

// Looks up the components once and keeps references to them. A component that is missing leaves
// its reference empty, which is why the other methods test sp, spShadow and rb before using them.
void Tile::Awake() {
    sp = engine::Ref<engine::SpriteRenderer>();
    if (auto* own = gameObject().GetComponent<engine::SpriteRenderer>())
        sp = own->GetRef<engine::SpriteRenderer>();
    if (engine::Transform* shadow = transform().Find("Shadow")) {
        if (auto* s = shadow->gameObject().GetComponent<engine::SpriteRenderer>())
            spShadow = s->GetRef<engine::SpriteRenderer>();
    }
    if (auto* body = gameObject().GetComponent<engine::FallingBody>())
        rb = body->GetRef<engine::FallingBody>();
}

// Undoes what could still reach the tile from outside: the endless hint pulse, the explosion
// callback and the registration at the notification center. That registration is made in
// SetHaveBomb, so isHaveBomb tells whether there is one to remove.
void Tile::OnDestroy() {
    hintPulse_.Kill();
    onBombExploded = nullptr;
    if (isHaveBomb)
        if (NotificationCenter* center = NotificationCenter::DefaultCenter())
            center->RemoveObserver(*this, kDecreaseBombCount);
}

void Tile::HandleNotification(const Notification& notification) {
    // The result can be dropped because the explosion is reported through onBombExploded.
    if (notification.name == kDecreaseBombCount) (void)DecreaseBombCount();
}

void Tile::SetHaveBomb() {
    SetHaveBomb(kNewBombCount, true);
}

void Tile::SetHaveBomb(int bombCountVal, bool effect) {
    if (bombCountVal == 0) return;
    isHaveBomb = true;
    bombCount = bombCountVal;
    // The bomb stands in for the tile's picture; Reset enables the sprite again.
    if (auto* s = sp.get()) s->SetEnabled(false);
    // The bomb's objects are built once and reused by later calls until Reset destroys them. The
    // names given here are also lookup keys: FindBombWarning, warningShown, ShowBombState and
    // UpdateSortingOrder find the warning as "BombWarning".
    if (!bombObject) {
        engine::Ref<engine::GameObject> bomb = engine::GameObject::Create("Bomb", &gameObject());
        auto& sprite = bomb->AddComponent<engine::SpriteRenderer>(kBombSprite);
        sprite.size = {1.0f, 1.0f};
        if (auto* own = sp.get()) {
            sprite.sortingLayerName = own->sortingLayerName;
            // Layers stack upwards from the tile: for a tile at order 5 the bomb is at 6, the
            // warning at 7 and the counter at 8. UpdateSortingOrder uses the same offsets, so
            // change both together.
            sprite.sortingOrder = own->sortingOrder + 1;
        }
        engine::Ref<engine::GameObject> warning = engine::GameObject::Create("BombWarning", bomb.get());
        auto& warningSprite = warning->AddComponent<engine::SpriteRenderer>(kBombWarningSprite);
        warningSprite.size = {1.0f, 1.0f};
        warningSprite.sortingLayerName = sprite.sortingLayerName;
        warningSprite.sortingOrder = sprite.sortingOrder + 1;
        (void)BombWarning::AddTo(*warning);
        // Starts hidden; ShowBombState below decides whether the counter calls for it.
        warning->SetActive(false);
        // The counter sits on the bomb's round body, on a canvas of its own that draws above the warning.
        engine::Ref<engine::GameObject> label = engine::GameObject::Create("TextBomb", bomb.get());
        label->transform().localPosition = {-0.03f, -0.06f, 0.0f};
        auto& labelCanvas = label->AddComponent<engine::ui::Canvas>();
        labelCanvas.sortingLayerName = sprite.sortingLayerName;
        labelCanvas.sortingOrder = sprite.sortingOrder + 2;
        auto& text = label->AddComponent<engine::ui::Text>("", kBombLabelSize);
        text.size = {0.8f, 0.6f};
        text.raycastTarget = false;
        bombObject = bomb;
        textBomb = text.GetRef<engine::ui::Text>();
    }
    // A reused bomb may be hidden or stopped partway through its turn, so its switch and transform
    // are put back before any effect starts.
    bombObject->SetActive(true);
    bombObject->transform().localPosition = {};
    bombObject->transform().localScale = engine::Vec3::One();
    bombObject->transform().localEulerZ = 0.0f;
    if (effect) {
        // Turns into view about its upright axis over a second, as a card turned face up.
        bombObject->transform().localScale = {0.0f, 1.0f, 1.0f};
        (void)engine::DOScaleX(bombObject->transform(), 1.0f, kBombTurnSeconds)
            .SetEase(engine::Ease::OutBack);
    }
    // Needs the label and warning to exist, so it follows the building step. It also covers a bomb
    // that starts low: a counter of 2 is red with its warning from the beginning.
    ShowBombState();
    // From here countdown posts arrive through HandleNotification, until Reset or OnDestroy
    // removes the observer.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->AddObserver(*this, kDecreaseBombCount);
}

bool Tile::DecreaseBombCount() {
    if (isRemoved || !isHaveBomb) return false;
    bombCount -= 1;
    ShowBombState();
    // The test is for exactly 0, so the explosion fires on the step from 1 to 0; a further step
    // would take the counter to -1 without firing again. The warning is flagged before the
    // callback runs, so a handler already finds it marked as exploded.
    if (bombCount == 0) {
        if (BombWarning* warning = FindBombWarning()) warning->SetExploded();
        if (onBombExploded) onBombExploded(*this);
        return true;
    }
    return false;
}

// Searches by child name on each call instead of keeping a reference, so there is nothing to clear
// when Reset drops the bomb.
BombWarning* Tile::FindBombWarning() const {
    if (!bombObject) return nullptr;
    engine::Transform* warning = bombObject->transform().Find("BombWarning");
    return warning != nullptr ? warning->gameObject().GetComponent<BombWarning>() : nullptr;
}

// Reads the warning's own switch, so the answer does not depend on whether a parent object is
// hidden.
bool Tile::warningShown() const {
    if (!bombObject) return false;
    const engine::Transform* warning = bombObject->transform().Find("BombWarning");
    return warning != nullptr && warning->gameObject().activeSelf();
}

// Brings label and warning in line with bombCount, in both directions: 4 gives a white number and
// no warning, 3 a red number with it, and setting a higher counter on an existing bomb hides the
// warning again.
void Tile::ShowBombState() {
    if (!bombObject) return;
    const bool warn = bombCount <= kBombWarningCount;
    if (auto* label = textBomb.get()) {
        label->text = std::to_string(bombCount);
        label->color = warn ? engine::Color::Red() : engine::Color::White();
    }
    if (engine::Transform* warning = bombObject->transform().Find("BombWarning"))
        warning->gameObject().SetActive(warn);
}

void Tile::AddDots(int numDots) {
    if (numDots <= 0) return;
    // Reset hides the overlay without destroying it, so a reused tile skips the instantiation and
    // just needs the overlay placed and switched on again below.
    if (!tileDots) {
        EnsureTileDotsTemplate();
        tileDots = PrefabsManager::Instantiate(kTileDotsTemplate, &gameObject());
        if (!tileDots) return;  // logged by the template registry
    }
    tileDots->transform().localPosition = {};
    tileDots->transform().localScale = engine::Vec3::One();
    tileDots->SetActive(true);
    // An equal or smaller number ends here, without redrawing or popping. Reset sets myNumDots to
    // 0, otherwise a reused tile would refuse a count below its old one.
    if (myNumDots >= numDots) return;
    myNumDots = numDots;
    ShowDots(*tileDots, numDots);
    if (const engine::SpriteRenderer* own = DesignSprite())
        SortDots(*tileDots, own->sortingLayerName, own->sortingOrder);
    UpdateSkinDots();
    if (!isRemoved) {
        // The pop takes 0.1 s up, a 0.1 s wait and 0.1 s back. The callback holds its own copy of
        // the scale and a reference to the object rather than this, and checks that reference
        // because the object may be gone by then.
        const float base = Board::tileScale;
        engine::Ref<engine::GameObject> self = gameObject().GetRef();
        (void)ScaleTo(gameObject(), base * 1.05f, 0.1f).OnComplete([self, base] {
            if (engine::GameObject* o = self.get()) (void)ScaleTo(*o, base, 0.1f).SetDelay(0.1f);
        });
    }
}

void Tile::UpdateSkinDots() {
    engine::GameObject* overlay = tileDots.get();
    if (overlay == nullptr) return;
    // With no stored setting the value is 0, which counts as not day.
    const bool dayTheme = engine::PlayerPrefs::GetInt(kKeyIsDayMode, 0) == 1;
    ColourDots(*overlay, TileDotColour(VersionConfig::CHANGE_SKIN, dayTheme));
}

int Tile::shownDots() const {
    if (!tileDots || !tileDots->activeSelf()) return 0;
    // Above a certain display the overlay shows a number instead of pips; when that badge is
    // active the pips are not counted and the stored number is the answer.
    if (const engine::Transform* badge = tileDots->transform().Find(kDotsCountName);
        badge != nullptr && badge->gameObject().activeSelf())
        return myNumDots;
    int n = 0;
    // Children that are hidden or have no sprite renderer are left out, so the count reflects the
    // pips switched on, not myNumDots.
    for (std::size_t k = 0; k < tileDots->transform().childCount(); ++k) {
        const engine::GameObject& child = tileDots->transform().GetChild(k).gameObject();
        if (child.activeSelf() && child.GetComponent<engine::SpriteRenderer>() != nullptr) ++n;
    }
    return n;
}

void Tile::Reset() {
    // The bomb is destroyed and its references emptied before the sorting calls below, so those
    // find no bomb to update, and the next SetHaveBomb builds a new one.
    if (engine::GameObject* bomb = bombObject.get()) engine::GameObject::Destroy(*bomb);
    bombObject.reset();
    textBomb.reset();
    StopFalling();
    transform().localEulerZ = 0.0f;
    if (engine::GameObject* dots = tileDots.get()) dots->SetActive(false);
    myNumDots = 0;
    UpdateSortingLayerName("Block");
    UpdateSortingOrder(0);
    // isHaveBomb is still set at this point and tells that the sprite was hidden and an observer
    // registered; clearing it earlier would leave the tile invisible and still listening.
    if (isHaveBomb) {
        if (auto* s = sp.get()) s->SetEnabled(true);
        if (NotificationCenter* center = NotificationCenter::DefaultCenter())
            center->RemoveObserver(*this, kDecreaseBombCount);
        bombCount = 0;
        isHaveBomb = false;
    }
    isRemoved = false;
    // Tweens must stop before the colour is restored below, or a running pulse would write its
    // alpha over the fresh colour.
    hintPulse_.Kill();
    KillTweensOf(gameObject());
    // A pooled cell may come back greyed (from a piece that did not fit) or dimmed (game over): whatever
    // it becomes next, it starts in its own colours.
    if (auto* design = DesignSprite()) design->color = engine::Color::White();
}

void Tile::UpdateSortingOrder(int order) {
    // The dots get the order argument directly, because the sprites still hold their old order
    // here.
    if (engine::GameObject* dots = tileDots.get())
        if (const engine::SpriteRenderer* own = DesignSprite()) SortDots(*dots, own->sortingLayerName, order);
    // An ice tile's design sits on its first child, under the ice drawn by the tile itself.
    engine::SpriteRenderer* design = DesignSprite();
    // True when an ice tile has a sprite on its first child; when DesignSprite falls back to the
    // tile's own sprite there is no extra layer to make room for.
    const bool designBelow = design != nullptr && design != sp.get();
    if (auto* s = sp.get()) s->sortingOrder = order;
    // The shadow goes under everything else: at order 10 a plain tile has its shadow at 9, while
    // an ice tile has the design at 9 and the shadow at 8.
    if (auto* s = spShadow.get()) s->sortingOrder = order - (designBelow ? 2 : 1);
    if (designBelow) design->sortingOrder = order - 1;
    // The bomb draws just above the tile, its warning above the bomb.
    if (engine::GameObject* bomb = bombObject.get()) {
        if (auto* s = bomb->GetComponent<engine::SpriteRenderer>()) s->sortingOrder = order + 1;
        if (engine::Transform* warning = bomb->transform().Find("BombWarning"))
            if (auto* s = warning->gameObject().GetComponent<engine::SpriteRenderer>())
                s->sortingOrder = order + 2;
        for (auto* c : bomb->GetComponentsInChildren<engine::ui::Canvas>(true)) c->sortingOrder = order + 3;
    }
}

void Tile::UpdateSortingLayerName(const std::string& name) {
    // The new name is passed in directly since the sprites are renamed afterwards; the order stays
    // as it was.
    if (engine::GameObject* dots = tileDots.get())
        if (const engine::SpriteRenderer* own = DesignSprite()) SortDots(*dots, name, own->sortingOrder);
    if (auto* s = sp.get()) s->sortingLayerName = name;
    if (auto* s = spShadow.get()) s->sortingLayerName = name;
    // For a plain tile this is the same sprite as sp and the assignment changes nothing; for an
    // ice tile it moves the design along with the ice.
    if (engine::SpriteRenderer* design = DesignSprite()) design->sortingLayerName = name;
    if (engine::GameObject* bomb = bombObject.get())
        for (auto* s : bomb->GetComponentsInChildren<engine::SpriteRenderer>(true))
            s->sortingLayerName = name;
    if (engine::GameObject* bomb = bombObject.get())
        for (auto* c : bomb->GetComponentsInChildren<engine::ui::Canvas>(true)) c->sortingLayerName = name;
}

void Tile::HideShadow() {
    if (auto* s = spShadow.get()) s->gameObject().SetActive(false);
}

void Tile::RunHintEffect() {
    // The tween functions capture this reference by value instead of the tile, so each of them can
    // check that the sprite still exists.
    engine::Ref<engine::SpriteRenderer> sprite = sp;
    if (!sprite) return;
    // Set before the tween is made, so that the pulse has 0.7 as its upper end whatever the alpha
    // was before.
    sprite->SetAlpha(0.7f);
    // A second call replaces the running pulse; two at once would both write the same alpha.
    hintPulse_.Kill();
    hintPulse_ = engine::Tweens::To<float>([sprite] { return sprite ? sprite->alpha() : 0.7f; },
                                           [sprite](float a) {
                                               if (auto* s = sprite.get()) s->SetAlpha(a);
                                           },
                                           0.3f, 1.0f);
    // The key is the one for this game object, which ties the pulse to the object's other tweens,
    // and the function beside it reports whether the sprite is still there.
    hintPulse_.SetLoops(-1, engine::LoopType::Yoyo).SetTarget({TweenKey(gameObject()), [sprite] {
                                                                   return static_cast<bool>(sprite);
                                                               }});
}

void Tile::StartFalling(engine::Vec2 impulse, float torqueImpulse) {
    engine::FallingBody* body = rb.get();
    // The body is added on the first fall and kept for later ones, since StopFalling just switches
    // it off.
    if (body == nullptr) {
        body = &gameObject().AddComponent<engine::FallingBody>();
        rb = body->GetRef<engine::FallingBody>();
    }
    // Impulses add to the motion already present, so leftover velocity and spin are cleared before
    // the new ones are applied.
    body->velocity = {};
    body->angularVelocity = 0.0f;
    body->simulated = true;
    body->gravityScale = kFallGravityScale;
    body->AddForce(impulse, engine::ForceMode::Impulse);
    body->AddTorque(torqueImpulse, engine::ForceMode::Impulse);
}

// Does nothing for a tile that has no body, so Reset can call it without checking.
void Tile::StopFalling() {
    if (engine::FallingBody* body = rb.get()) {
        body->simulated = false;
        body->velocity = {};
        body->angularVelocity = 0.0f;
    }
}

// Relies on child order: the design of an ice tile must stay its first child, ahead of added
// objects such as the bomb or dots. Without a sprite there it falls back to the tile's own, which
// may be null, so callers must check the result.
engine::SpriteRenderer* Tile::DesignSprite() const {
    if (gameObject().CompareTag("TileIce") && transform().childCount() > 0) {
        if (auto* s = transform().GetChild(0).gameObject().GetComponent<engine::SpriteRenderer>()) return s;
    }
    return sp.get();
}

}  // namespace blockhat
