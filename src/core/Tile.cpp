// One square cell object: a background cell, a filled board tile or a cell of a piece.
#include "core/Tile.h"

#include "core/CoreTweens.h"
#include "engine/tween/Tweens.h"
#include "services/notifications/NotificationCenter.h"

#include <fmt/format.h>

namespace blockhat {

namespace {

constexpr const char* kDotPlaceSprite = "Sprites/Cell/Dot";
constexpr const char* kBombSprite = "Sprites/Bomb/Bomb";
constexpr const char* kBombWarningSprite = "Sprites/Bomb/Warning";

}  // namespace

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

void Tile::OnDestroy() {
    hintPulse_.Kill();
    onBombExploded = nullptr;
    if (isHaveBomb)
        if (NotificationCenter* center = NotificationCenter::DefaultCenter())
            center->RemoveObserver(*this, kDecreaseBombCount);
}

void Tile::HandleNotification(const Notification& notification) {
    if (notification.name == kDecreaseBombCount) (void)DecreaseBombCount();
}

void Tile::SetHaveBomb() {
    SetHaveBomb(kNewBombCount, true);
}

void Tile::SetHaveBomb(int bombCountVal, bool effect) {
    if (bombCountVal == 0) return;
    isHaveBomb = true;
    bombCount = bombCountVal;
    if (auto* s = sp.get()) s->SetEnabled(false);
    if (!bombObject) {
        engine::Ref<engine::GameObject> bomb = engine::GameObject::Create("Bomb", &gameObject());
        auto& sprite = bomb->AddComponent<engine::SpriteRenderer>(kBombSprite);
        sprite.size = {1.0f, 1.0f};
        if (auto* own = sp.get()) {
            sprite.sortingLayerName = own->sortingLayerName;
            sprite.sortingOrder = own->sortingOrder + 1;
        }
        engine::Ref<engine::GameObject> warning = engine::GameObject::Create("BombWarning", bomb.get());
        auto& warningSprite = warning->AddComponent<engine::SpriteRenderer>(kBombWarningSprite);
        warningSprite.size = {1.0f, 1.0f};
        warningSprite.sortingLayerName = sprite.sortingLayerName;
        warningSprite.sortingOrder = sprite.sortingOrder + 1;
        warning->SetActive(false);
        engine::Ref<engine::GameObject> label = engine::GameObject::Create("TextBomb", bomb.get());
        auto& text = label->AddComponent<engine::ui::Text>("", 0.5f);
        text.raycastTarget = false;
        bombObject = bomb;
        textBomb = text.GetRef<engine::ui::Text>();
    }
    bombObject->SetActive(true);
    bombObject->transform().localPosition = {};
    bombObject->transform().localScale = engine::Vec3::One();
    bombObject->transform().localEulerZ = 0.0f;
    if (effect) {
        // Turns into view over a second, ending upright.
        bombObject->transform().localEulerZ = 360.0f;
        (void)RotateTo(*bombObject, 0.0f, 1.0f);
    }
    ShowBombState();
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->AddObserver(*this, kDecreaseBombCount);
}

bool Tile::DecreaseBombCount() {
    if (isRemoved || !isHaveBomb) return false;
    bombCount -= 1;
    ShowBombState();
    if (bombCount == 0) {
        if (onBombExploded) onBombExploded(*this);
        return true;
    }
    return false;
}

bool Tile::warningShown() const {
    if (!bombObject) return false;
    const engine::Transform* warning = bombObject->transform().Find("BombWarning");
    return warning != nullptr && warning->gameObject().activeSelf();
}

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
    if (numDots == 0) return;
    if (!tileDots) {
        engine::Ref<engine::GameObject> dots = engine::GameObject::Create("TileDots", &gameObject());
        tileDots = dots;
    }
    tileDots->transform().localPosition = {};
    tileDots->transform().localScale = engine::Vec3::One();
    tileDots->SetActive(true);
    if (myNumDots >= numDots) return;
    myNumDots = numDots;
    // Dot places sit in a row across the tile; as many as the dots (the overlay grows when needed).
    engine::Transform& overlay = tileDots->transform();
    while (static_cast<int>(overlay.childCount()) < numDots) {
        const int index = static_cast<int>(overlay.childCount());
        engine::Ref<engine::GameObject> dot =
            engine::GameObject::Create(fmt::format("Dot {}", index), tileDots.get());
        auto& sprite = dot->AddComponent<engine::SpriteRenderer>(kDotPlaceSprite);
        sprite.size = {0.18f, 0.18f};
        sprite.sortingOrder = 2;
    }
    const int places = static_cast<int>(overlay.childCount());
    for (int k = 0; k < places; ++k) {
        engine::GameObject& dot = overlay.GetChild(static_cast<std::size_t>(k)).gameObject();
        dot.SetActive(k < numDots);
        const float step = 0.25f;
        dot.transform().localPosition = {
            (static_cast<float>(k) - static_cast<float>(numDots - 1) / 2.0f) * step, 0.0f, 0.0f};
    }
    if (!isRemoved) {
        const float base = transform().localScale.x;
        engine::Ref<engine::GameObject> self = gameObject().GetRef();
        (void)ScaleTo(gameObject(), base * 1.05f, 0.1f).OnComplete([self, base] {
            if (engine::GameObject* o = self.get()) (void)ScaleTo(*o, base, 0.1f).SetDelay(0.1f);
        });
    }
}

int Tile::shownDots() const {
    if (!tileDots || !tileDots->activeSelf()) return 0;
    int n = 0;
    for (std::size_t k = 0; k < tileDots->transform().childCount(); ++k)
        if (tileDots->transform().GetChild(k).gameObject().activeSelf()) ++n;
    return n;
}

void Tile::Reset() {
    if (engine::GameObject* bomb = bombObject.get()) engine::GameObject::Destroy(*bomb);
    bombObject.reset();
    textBomb.reset();
    StopFalling();
    transform().localEulerZ = 0.0f;
    if (engine::GameObject* dots = tileDots.get()) dots->SetActive(false);
    myNumDots = 0;
    UpdateSortingLayerName("Block");
    UpdateSortingOrder(0);
    if (isHaveBomb) {
        if (auto* s = sp.get()) s->SetEnabled(true);
        if (NotificationCenter* center = NotificationCenter::DefaultCenter())
            center->RemoveObserver(*this, kDecreaseBombCount);
        bombCount = 0;
        isHaveBomb = false;
    }
    isRemoved = false;
    hintPulse_.Kill();
    KillTweensOf(gameObject());
}

void Tile::UpdateSortingOrder(int order) {
    // An ice tile's design sits on its first child, under the ice drawn by the tile itself.
    engine::SpriteRenderer* design = DesignSprite();
    const bool designBelow = design != nullptr && design != sp.get();
    if (auto* s = sp.get()) s->sortingOrder = order;
    if (auto* s = spShadow.get()) s->sortingOrder = order - (designBelow ? 2 : 1);
    if (designBelow) design->sortingOrder = order - 1;
}

void Tile::UpdateSortingLayerName(const std::string& name) {
    if (auto* s = sp.get()) s->sortingLayerName = name;
    if (auto* s = spShadow.get()) s->sortingLayerName = name;
    if (engine::SpriteRenderer* design = DesignSprite()) design->sortingLayerName = name;
}

void Tile::HideShadow() {
    if (auto* s = spShadow.get()) s->gameObject().SetActive(false);
}

void Tile::RunHintEffect() {
    engine::Ref<engine::SpriteRenderer> sprite = sp;
    if (!sprite) return;
    sprite->SetAlpha(0.7f);
    hintPulse_.Kill();
    hintPulse_ = engine::Tweens::To<float>([sprite] { return sprite ? sprite->alpha() : 0.7f; },
                                           [sprite](float a) {
                                               if (auto* s = sprite.get()) s->SetAlpha(a);
                                           },
                                           0.3f, 1.0f);
    hintPulse_.SetLoops(-1, engine::LoopType::Yoyo).SetTarget({TweenKey(gameObject()), [sprite] {
                                                                   return static_cast<bool>(sprite);
                                                               }});
}

void Tile::StartFalling(engine::Vec2 impulse, float torqueImpulse) {
    engine::FallingBody* body = rb.get();
    if (body == nullptr) {
        body = &gameObject().AddComponent<engine::FallingBody>();
        rb = body->GetRef<engine::FallingBody>();
    }
    body->velocity = {};
    body->angularVelocity = 0.0f;
    body->simulated = true;
    body->gravityScale = kFallGravityScale;
    body->AddForce(impulse, engine::ForceMode::Impulse);
    body->AddTorque(torqueImpulse, engine::ForceMode::Impulse);
}

void Tile::StopFalling() {
    if (engine::FallingBody* body = rb.get()) {
        body->simulated = false;
        body->velocity = {};
        body->angularVelocity = 0.0f;
    }
}

engine::SpriteRenderer* Tile::DesignSprite() const {
    if (gameObject().CompareTag("TileIce") && transform().childCount() > 0) {
        if (auto* s = transform().GetChild(0).gameObject().GetComponent<engine::SpriteRenderer>()) return s;
    }
    return sp.get();
}

}  // namespace blockhat
