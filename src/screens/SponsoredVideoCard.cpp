// The full-screen sponsored card our local ad provider shows while a rewarded video "plays".
#include "screens/SponsoredVideoCard.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <fmt/format.h>

#include "engine/render/Camera.h"
#include "engine/ui/ButtonFeedback.h"
#include "engine/ui/Canvas.h"
#include "screens/LayoutKit.h"

namespace blockhat {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr std::string_view kCardObjectName = "Card";
// Extra world units around the view, so a letterboxed or shaking view never shows the game's edge.
constexpr float kBackdropMargin = 2.0f;
constexpr float kBackdropAlpha = 0.9f;
// The card body and what sits on it, in world units from the view's centre (the view is about 15.4 wide).
constexpr Vec2 kBodySize{12.4f, 16.0f};
constexpr float kTitleY = 6.3f;
constexpr float kIconY = 3.6f;
constexpr float kCountdownY = 0.1f;
constexpr float kBarY = -2.8f;
constexpr Vec2 kBarSize{9.0f, 0.6f};
constexpr float kMessageY = -5.3f;
constexpr std::size_t kMessageLineChars = 30;
constexpr Vec2 kCloseOffset{5.7f, 7.5f};
constexpr float kCloseSize = 1.8f;
constexpr engine::Color kGold{1.0f, 0.776f, 0.318f, 1.0f};
constexpr std::string_view kEarnedMessage = "Reward earned!\nClose the video to collect it.";

using layout::Child;

engine::ui::Text& AddText(GameObject& parent, std::string name, Vec2 at, Vec2 size, float lineHeight) {
    auto& text = Child(parent, std::move(name), at).AddComponent<engine::ui::Text>("", lineHeight);
    text.size = size;
    text.raycastTarget = false;  // taps go to the card body below
    return text;
}

}  // namespace

SponsoredVideoCard::SponsoredVideoCard(std::weak_ptr<LocalRewardedVideoProvider> provider)
    : provider_(std::move(provider)) {}

SponsoredVideoCard::SponsoredVideoCard(const SponsoredVideoCard& other)
    : Clonable(other), RewardedVideoPresenter(other), provider_(other.provider_) {}

SponsoredVideoCard::~SponsoredVideoCard() {
    // OnDisable normally did this; a component freed without its callbacks must not stay registered.
    Unregister();
}

void SponsoredVideoCard::Awake() {
    Build();
}

void SponsoredVideoCard::OnEnable() {
    if (auto provider = provider_.lock()) {
        provider->SetPresenter(this);
        registered_ = true;
    }
}

void SponsoredVideoCard::OnDisable() {
    Unregister();
    // Nobody could press close on a card that is gone: end the video so the provider is free for the next
    // one (no reward unless the countdown had already finished).
    if (IsShowing()) {
        if (auto provider = provider_.lock()) provider->CloseVideo();
        HideSponsoredCard();
    }
}

void SponsoredVideoCard::Unregister() {
    if (!registered_) return;
    registered_ = false;
    if (auto provider = provider_.lock()) provider->SetPresenter(nullptr);
}

void SponsoredVideoCard::LateUpdate() {
    if (IsShowing()) Refresh();
}

void SponsoredVideoCard::ShowSponsoredCard(const SponsoredCard& card) {
    if (!cardRoot) return;
    placement_ = card.placement;
    message_ = card.message;
    countdownSeconds_ = card.countdownSeconds;
    if (auto* title = titleText.get()) title->text = card.title;
    cardRoot->SetActive(true);
    Refresh();
}

void SponsoredVideoCard::HideSponsoredCard() {
    placement_.clear();
    if (auto* root = cardRoot.get()) root->SetActive(false);
}

bool SponsoredVideoCard::IsShowing() const {
    const GameObject* root = cardRoot.get();
    return root != nullptr && root->activeSelf();
}

void SponsoredVideoCard::Refresh() {
    const engine::Camera* camera = engine::Camera::main();
    const float viewHeight = camera ? camera->viewHeight() : 2.0f * engine::Camera::kDefaultOrthographicSize;
    const float viewWidth = camera ? camera->viewWidth() : viewHeight * engine::Camera::kReferenceAspect;
    if (camera) {
        const Vec3 centre = camera->transform().position();
        transform().SetPosition({centre.x, centre.y, transform().position().z});
    }
    if (auto* image = backdrop.get())
        image->size = {viewWidth + kBackdropMargin, viewHeight + kBackdropMargin};

    const auto provider = provider_.lock();
    const double left = provider ? provider->SecondsLeft() : 0.0;
    const bool earned = provider && provider->IsRewardEarned();
    if (auto* countdown = countdownText.get()) countdown->text = CountdownLabel(left);
    if (auto* fill = progressFill.get()) {
        const double share = earned || countdownSeconds_ <= 0.0 ? 1.0 : 1.0 - left / countdownSeconds_;
        fill->fillAmount = static_cast<float>(std::clamp(share, 0.0, 1.0));
    }
    if (auto* message = messageText.get()) {
        message->text = earned ? std::string(kEarnedMessage) : WrapWords(message_, kMessageLineChars);
    }
}

void SponsoredVideoCard::Build() {
    // A copy made by Instantiate arrives with the original's visuals copied as children: replace them.
    for (std::size_t i = transform().childCount(); i-- > 0;) {
        GameObject& old = transform().GetChild(i).gameObject();
        if (old.name() == kCardObjectName) {
            old.SetActive(false);
            GameObject::Destroy(old);
        }
    }

    GameObject& root = Child(gameObject(), std::string(kCardObjectName), {});
    auto& canvas = root.AddComponent<engine::ui::Canvas>(engine::ui::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas.sortingLayerName = std::string(kSortingLayer);
    canvas.sortingOrder = kSortingOrder;
    root.AddComponent<engine::ui::SoundButton>();

    // The backdrop swallows every touch, so the game below cannot be played through the card.
    auto& dark = Child(root, "Backdrop", {}).AddComponent<engine::ui::Image>();
    dark.color = engine::Color::Black().WithAlpha(kBackdropAlpha);
    dark.raycastTarget = true;

    GameObject& bodyObject = Child(root, "Body", {});
    auto& panel = bodyObject.AddComponent<engine::ui::Image>("Sprites/Panel/Dark");
    panel.type = engine::ui::Image::Type::Sliced;
    panel.size = kBodySize;
    auto& bodyButton = bodyObject.AddComponent<engine::ui::Button>();
    bodyButton.onClick.AddListener([this] {
        if (auto provider = provider_.lock()) provider->ClickVideo();
    });

    auto& title = AddText(bodyObject, "Title", {0.0f, kTitleY}, {kBodySize.x - 1.0f, 1.6f}, 1.3f);
    title.color = kGold;
    auto& icon =
        Child(bodyObject, "Icon", {0.0f, kIconY}).AddComponent<engine::ui::Image>("Sprites/Icon/Video");
    icon.size = {2.6f, 2.6f};
    icon.raycastTarget = false;
    auto& countdown = AddText(bodyObject, "Countdown", {0.0f, kCountdownY}, {kBodySize.x - 1.0f, 4.4f}, 4.0f);

    GameObject& barObject = Child(bodyObject, "Bar", {0.0f, kBarY});
    auto& frame = barObject.AddComponent<engine::ui::Image>("Sprites/Progress/Frame");
    frame.type = engine::ui::Image::Type::Sliced;
    frame.size = kBarSize;
    frame.raycastTarget = false;
    auto& fill = Child(barObject, "Fill", {}).AddComponent<engine::ui::Image>("Sprites/Progress/Fill");
    fill.type = engine::ui::Image::Type::Filled;
    fill.size = kBarSize;
    fill.fillAmount = 0.0f;
    fill.raycastTarget = false;

    auto& message = AddText(bodyObject, "Message", {0.0f, kMessageY}, {kBodySize.x - 1.0f, 3.2f}, 0.62f);

    // A sibling drawn after the body, so pressing it never counts as a tap on the card.
    GameObject& closeObject = Child(root, "Close", kCloseOffset);
    auto& closeImage = closeObject.AddComponent<engine::ui::Image>("Sprites/Button/RoundGrey");
    closeImage.size = {kCloseSize, kCloseSize};
    auto& closeIcon = Child(closeObject, "Icon", {}).AddComponent<engine::ui::Image>("Sprites/Icon/Close");
    closeIcon.size = {kCloseSize * 0.55f, kCloseSize * 0.55f};
    closeIcon.raycastTarget = false;
    auto& close = closeObject.AddComponent<engine::ui::Button>();
    close.onClick.AddListener([this] {
        if (auto provider = provider_.lock()) {
            provider->CloseVideo();  // hides the card through HideSponsoredCard
        }
        HideSponsoredCard();  // in case the provider had nothing open
    });

    cardRoot = root.GetRef();
    backdrop = dark.GetRef<engine::ui::Image>();
    body = bodyButton.GetRef<engine::ui::Button>();
    closeButton = close.GetRef<engine::ui::Button>();
    titleText = title.GetRef<engine::ui::Text>();
    countdownText = countdown.GetRef<engine::ui::Text>();
    messageText = message.GetRef<engine::ui::Text>();
    progressFill = fill.GetRef<engine::ui::Image>();
    root.SetActive(false);
}

std::string SponsoredVideoCard::CountdownLabel(double secondsLeft) {
    if (!(secondsLeft > 0.0)) return "0";  // also NaN
    return fmt::format("{}", static_cast<long long>(std::ceil(secondsLeft)));
}

std::string SponsoredVideoCard::WrapWords(const std::string& text, std::size_t maxChars) {
    std::istringstream words(text);
    std::string word;
    std::string out;
    std::size_t lineLength = 0;
    while (words >> word) {
        if (lineLength > 0 && lineLength + 1 + word.size() > maxChars) {
            out += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += word.size();
    }
    return out;
}

}  // namespace blockhat
