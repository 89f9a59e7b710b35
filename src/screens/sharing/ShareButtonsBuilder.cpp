#include "screens/sharing/ShareButtonsBuilder.h"

#include "screens/LayoutKit.h"
#include "screens/sharing/ButtonShareSocial.h"

namespace blockhat {
namespace {

using engine::Vec2;

template <class T>
void AddShareButton(engine::GameObject& row, std::string name, std::string label, Vec2 at, bool withPicture) {
    constexpr Vec2 kSize{3.5f, 1.1f};
    auto made = layout::AddSlicedButton(row, std::move(name), at,
                                        layout::CentredLabelLook("Blue", kSize, 0.5f), std::move(label));
    engine::GameObject& o = made.button.gameObject();
    engine::GameObject& badge = layout::Child(o, "Badge", {kSize.x * 0.5f - 0.5f, kSize.y * 0.5f});
    // A round badge at the button's corner with the hats a share pays.
    layout::AddImage(badge, "Sprites/Button/RoundPink", {1.0f, 1.0f});
    auto& number = layout::AddText(badge, "TextNum", "", layout::kSmallestTextSize, {0.0f, 0.0f},
                                   {0.8f, 0.55f}, engine::Color::White());
    auto& share = o.AddComponent<T>();
    share.hasScreenshot = withPicture;
    share.textNumContainer = badge.GetRef();
    share.textNum = number.GetRef<engine::ui::Text>();
}

}  // namespace

engine::GameObject& BuildShareButtons(engine::GameObject& parent, Vec2 at, bool withPicture) {
    engine::GameObject& row = layout::Child(parent, "ShareButtons", at);
    // A small light card of its own, so the pair reads as one thing wherever it is put.
    layout::AddImage(row, "Sprites/Panel/Light", {8.8f, 2.0f}, true).type = engine::ui::Image::Type::Sliced;
    AddShareButton<ButtonShareFB>(row, "ButtonShareFB", "FACEBOOK", {-1.9f, 0.0f}, withPicture);
    AddShareButton<ButtonShareTwitter>(row, "ButtonShareTwitter", "TWITTER", {1.9f, 0.0f}, withPicture);
    return row;
}

}  // namespace blockhat
