// The rotate-mode card's preview: the rotate icon spins while it fades in and out, and the piece turns a
// quarter turn clockwise every time the icon has faded out.
#include "screens/modecards/AnimRotateMode.h"

#include "engine/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace blockhat {

// Fades an icon's pictures in and out in a looping sequence and turns a piece once per loop. Start
// builds the sequence, whose step callback calls TurnPiece, while Update spins the icon
// independently of it. The count of turns, not the piece's current angle, decides where each turn
// begins. Both references must be wired before Start, as the icon is read there once.
void AnimRotateMode::Start() {
    engine::GameObject* icon = rotateIcon.get();
    if (icon == nullptr) return;
    std::vector<engine::ui::Image*> pictures;
    if (auto* own = icon->GetComponent<engine::ui::Image>()) pictures.push_back(own);
    // Only direct children are searched; a picture nested deeper would not fade.
    for (std::size_t k = 0; k < icon->transform().childCount(); ++k)
        if (auto* child = icon->transform().GetChild(k).gameObject().GetComponent<engine::ui::Image>())
            pictures.push_back(child);
    // With no picture there is no sequence, so the piece never turns either, though Update still
    // spins the icon.
    if (pictures.empty()) return;
    sequence_ = engine::Tweens::Sequence();
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        pictures[k]->SetAlpha(0.0f);
        // The first fade is appended and the others join it, so all run together. One loop takes
        // 0.5 + 0.5 + 0.5 = 1.5 seconds.
        if (k == 0)
            sequence_.Append(engine::DOFade(*pictures[k], 1.0f, kIconFadeSeconds));
        else
            sequence_.Join(engine::DOFade(*pictures[k], 1.0f, kIconFadeSeconds));
    }
    sequence_.AppendInterval(kIconStaySeconds);
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        if (k == 0)
            sequence_.Append(engine::DOFade(*pictures[k], 0.0f, kIconFadeSeconds));
        else
            sequence_.Join(engine::DOFade(*pictures[k], 0.0f, kIconFadeSeconds));
    }
    sequence_.SetDelay(kSequenceDelay).SetLoops(-1).SetId(std::string(kSequenceId));
    const engine::Ref<AnimRotateMode> self = GetRef<AnimRotateMode>();
    sequence_.OnStepComplete([self] {
        if (AnimRotateMode* anim = self.get()) anim->TurnPiece();
    });
}

void AnimRotateMode::Update() {
    if (engine::GameObject* icon = rotateIcon.get()) {
        const float z = icon->transform().localEulerZ - kIconDegreesPerSecond * engine::Time::deltaTime();
        // fmod keeps the sign, so -370 becomes -10 and the angle stays bounded however long the
        // card is shown.
        icon->transform().localEulerZ = std::fmod(z, 360.0f);
    }
}

void AnimRotateMode::TurnPiece() {
    engine::GameObject* piece = previewPiece.get();
    if (piece == nullptr) return;
    engine::Transform& t = piece->transform();
    // Each turn starts from the exact quarter the last one reached, kept within one full turn.
    engine::DOKill(t);
    // With five turns done, 450 wraps to 90, so the piece starts at -90 and heads for -180. The
    // count must be raised only after this line.
    t.localEulerZ = -std::fmod(kPieceTurnDegrees * static_cast<float>(turns_), 360.0f);
    ++turns_;
    (void)engine::DOLocalRotate(t, t.localEulerZ - kPieceTurnDegrees, kPieceTurnSeconds);
}

void AnimRotateMode::OnDestroy() {
    sequence_.Kill();
    // The piece is a separate object, so its turn is stopped apart from the sequence.
    if (engine::GameObject* piece = previewPiece.get()) engine::DOKill(piece->transform());
}

}  // namespace blockhat
