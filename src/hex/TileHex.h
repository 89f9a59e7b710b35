// One hex cell object: a filled board cell or a cell of a piece, with its optional bomb.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "services/notifications/Notification.h"

namespace blockhat {

// The bomb is drawn by a child object "Bomb" (sprite "Sprites/Bomb/Bomb") with the counter label and a
// hidden child "BombWarning"; the cell's own sprite is hidden while it carries a bomb. A cell with a bomb
// listens for "DecreaseBombCount" on the default notification center.
class TileHex : public engine::Clonable<TileHex>, public NotificationObserver {
  public:
    // The counter a new bomb starts with.
    static constexpr int kNewBombCount = 9;
    // The counter at which the warning shows (and at or below which a bomb starts warned).
    static constexpr int kWarningCount = 3;
    static constexpr const char* kDecreaseBombCount = "DecreaseBombCount";
    // Seconds a new bomb takes to turn into view.
    static constexpr float kBombTurnSeconds = 1.0f;
    // Line height of the counter on the bomb, in the bomb's own units.
    static constexpr float kBombLabelSize = 0.62f;

    int shapeIndex = 0;                          // colour index of the piece the cell came from
    bool isSelected = false;                     // kept for the saved layout of the object; no rule reads it
    bool isHaveBomb = false;                     // the cell carries a bomb
    int bombCount = 0;                           // bomb counter
    bool isRemoved = false;                      // the cell is being removed; its bomb no longer counts down
    engine::Ref<engine::ui::Text> textBomb;      // the counter label of the bomb
    engine::Ref<engine::GameObject> bombObject;  // the bomb drawn on the cell
    engine::Ref<engine::SpriteRenderer> sp;      // the cell's sprite

    // Called when this cell's bomb counts down to 0: the board ends the game and explodes.
    std::function<void(TileHex&)> onBombExploded;

    void Awake() override;
    void OnDestroy() override;

    // A new bomb with counter 9, shown with its effect.
    void SetHaveBomb();
    // A bomb with the given counter (0 or less gives no bomb); the effect turns it into view over 1 s.
    void SetHaveBomb(int count, bool effect);
    // The cell is being removed: its bomb stops counting down.
    void SetRemoved();
    // One placement has passed in bomb mode: a bomb not being removed counts down by one; at exactly 3
    // the warning shows, at 0 the warning gets its "isExploded" flag and the bomb explodes. Answers true when
    // the counter just reached 0.
    bool DecreaseBombCount();
    // "DecreaseBombCount" from the notification center.
    void HandleNotification(const Notification& notification) override;
    // Turns the counter label red and shows the bomb's "BombWarning".
    void ShowWarning();
    void UpdateSortingOrder(int order);
    void UpdateSortingLayerName(const std::string& layerName);
    // The hint look: alpha 0.7, then fading to 0.3 and back every second, endlessly.
    void RunHintEffect();

    // Whether the bomb's warning is showing.
    [[nodiscard]] bool warningShown() const { return warningShown_; }

  private:
    void EnsureBombObject();
    void UpdateBombLabel();

    bool warningShown_ = false;
};

}  // namespace blockhat
