// Opens one screen template by name over the first scene, once it has faded in (the --open option, so
// that tests and pictures can reach a screen without tapping through the menus).
#pragma once

#include <string>

#include "engine/Component.h"

namespace blockhat {

class OpenTemplateAtStart : public engine::Clonable<OpenTemplateAtStart> {
  public:
    // Frames after start-up at which the template opens (the first scene and its fade are done).
    static constexpr int kOpenAtFrame = 60;
    std::string templateName;

    void Awake() override;
    void Update() override;

  private:
    int frames_ = 0;
    bool opened_ = false;
};

// Makes the kept object that opens the template.
void OpenTemplateWhenStarted(const std::string& templateName);

}  // namespace blockhat
