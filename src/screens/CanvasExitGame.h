// The exit question: "Are you sure you want to exit?" on the confirm pop-up; yes ends the run at the end
// of the frame, no closes the question at once.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace blockhat {

class CanvasExitGame : public engine::Clonable<CanvasExitGame> {
  public:
    static inline engine::Ref<CanvasExitGame> shareInstance;
    static constexpr std::string_view kQuestion = "Are you sure you want to exit?";

    // Opens the question, or answers the open one. Absent when another question is waiting for its
    // answer (that one is answered first).
    static engine::Ref<CanvasExitGame> Ask();

    void Start() override;
    void OnDestroy() override;
    void Yes();
    void No();
};

}  // namespace blockhat
