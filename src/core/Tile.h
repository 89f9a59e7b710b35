// One square cell object: a background cell, a filled board tile or a cell of a piece.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sim/FallingBody.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Text.h"
#include "services/notifications/Notification.h"

#include <functional>
#include <string>

namespace blockhat {

class BombWarning;

// The bomb is a child object "Bomb" with the counter label "TextBomb" and a hidden "BombWarning"; the
// tile's own sprite is hidden while it carries a bomb. A tile with a bomb listens for "DecreaseBombCount"
// on the default notification center.
class Tile : public engine::Clonable<Tile>, public NotificationObserver {
  public:
    static constexpr const char* kDecreaseBombCount = "DecreaseBombCount";
    // A new bomb's counter.
    static constexpr int kNewBombCount = 9;
    // A counter at or below this shows in red with the warning.
    static constexpr int kBombWarningCount = 3;
    // Seconds a new bomb takes to turn into view.
    static constexpr float kBombTurnSeconds = 1.0f;
    // Line height of the counter on the bomb, in cell widths.
    static constexpr float kBombLabelSize = 0.62f;
    // Gravity of a falling tile, in multiples of the world gravity.
    static constexpr float kFallGravityScale = 4.0f;

    int shapeIndex = 0;  // colour index of the tile's design
    bool isHaveBomb = false;
    int bombCount = 0;
    bool isRemoved = false;  // being removed: no longer reacts to bomb countdowns
    int myNumDots = 0;       // double-cross dots

    engine::Ref<engine::ui::Text> textBomb;  // the counter shown on the bomb
    engine::Ref<engine::GameObject> bombObject;
    engine::Ref<engine::GameObject> tileDots;  // the dots overlay, with one child per dot place
    engine::Ref<engine::GameObject> smileFace;
    engine::Ref<engine::SpriteRenderer> sp;        // the tile's sprite (on its own object)
    engine::Ref<engine::SpriteRenderer> spShadow;  // the shadow sprite (child "Shadow")
    engine::Ref<engine::FallingBody> rb;           // the falling body (off until the tile falls)

    // Called when this tile's bomb counts down to 0 (the board wires it to its explosion).
    std::function<void(Tile&)> onBombExploded;

    void Awake() override;
    void OnDestroy() override;

    // A new bomb: counter 9 with the opening effect.
    void SetHaveBomb();
    // A bomb with the given counter; nothing when it is 0. With `effect` the bomb turns into view over 1 s.
    // A counter of 3 or less shows the warning at once.
    void SetHaveBomb(int bombCountVal, bool effect);
    // One countdown step; nothing while the tile is being removed. At exactly 3 the warning shows; at 0
    // the warning gets its "isExploded" flag and onBombExploded is called. Answers true when the counter just
    // reached 0.
    bool DecreaseBombCount();
    // "DecreaseBombCount" from the notification center.
    void HandleNotification(const Notification& notification) override;
    // Whether the bomb's warning is showing.
    [[nodiscard]] bool warningShown() const;
    // The warning animation on the bomb's "BombWarning" child, or null without a bomb object.
    [[nodiscard]] BombWarning* FindBombWarning() const;

    // Raises the dots to at least numDots (never lowers them): the overlay is built from the template
    // "Prefab/Shared/TileDots" on first use and shows the dots (TileDotsOverlay.h says how), and the tile
    // pops to 1.05 x tileScale and back unless it is being removed. Nothing for 0 or fewer.
    void AddDots(int numDots);
    // Recolours the dots for the current skin and theme (after a skin change).
    void UpdateSkinDots();
    // The number of dots the overlay shows: its visible pips, or the number on its badge.
    [[nodiscard]] int shownDots() const;

    void SetRemoved() { isRemoved = true; }
    // Back to a plain tile for reuse: no bomb, no dots, no fall, layer "Block" order 0, not removed.
    void Reset();

    void UpdateSortingOrder(int order);
    void UpdateSortingLayerName(const std::string& name);
    void HideShadow();
    // Pulses the sprite's alpha between 0.7 and 0.3, 1 s each way, endlessly (hint copies).
    void RunHintEffect();

    // Starts the fall (physics on) with an impulse and a spin.
    void StartFalling(engine::Vec2 impulse, float torqueImpulse);
    // Stops the fall and clears its motion.
    void StopFalling();
    // The design sprite: the first child's for an ice tile, else the tile's own.
    [[nodiscard]] engine::SpriteRenderer* DesignSprite() const;

  private:
    void ShowBombState();
    engine::TweenHandle hintPulse_;
};

}  // namespace blockhat
