// Opens a screen template over the first scene.
#include "app/OpenTemplateAtStart.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "screens/PrefabsManager.h"

namespace blockhat {

void OpenTemplateAtStart::Awake() {
    // Keeps this object through scene changes, so the frame count carries on.
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void OpenTemplateAtStart::Update() {
    // Once opened, the count stops too. The template opens on the 60th update.
    if (opened_ || ++frames_ < kOpenAtFrame) return;
    // Set before the attempt, so a name that cannot be opened is tried only once.
    opened_ = true;
    if (PrefabsManager::Instantiate(templateName))
        engine::Log::Info(fmt::format("opened the screen {}", templateName));
}

void OpenTemplateWhenStarted(const std::string& templateName) {
    engine::GameObject& o = *engine::GameObject::Create("OpenTemplateAtStart");
    o.AddComponent<OpenTemplateAtStart>().templateName = templateName;
}

}  // namespace blockhat
