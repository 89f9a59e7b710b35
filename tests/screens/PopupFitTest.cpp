// The pop-ups over the game screen draw their panel and buttons nine-sliced, and keep their titles,
// texts and buttons on the visible face of the panel, clear of its rounded rim and shadow.
#include "../core/GameControllerTestFixture.h"

#include "engine/render/RenderList.h"
#include "engine/ui/Graphic.h"
#include "presentation/art/ArtCatalog.h"
#include "screens/EndOfGamePopupsBuilder.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>

namespace blockhat::test {
namespace {

// Room kept between what a panel shows and the edge of its face (world units).
constexpr float kFaceMargin = 0.1f;

struct Insets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// How far the panel's opaque face lies inside its picture. The panel is drawn nine-sliced, so its
// corners keep their size in world units: pixels at the catalog's resolution over its pixels per unit.
Insets PanelFaceInsets() {
    const art::SpriteSpec* panel = art::ArtCatalog::Find("Sprites/Panel/Light");
    EXPECT_NE(panel, nullptr);
    const engine::Image image = art::ArtCatalog::Render(*panel);
    const int midX = image.width() / 2, midY = image.height() / 2;
    const auto opaque = [&](int x, int y) { return image.Get(x, y).a >= 250; };
    int left = 0, right = 0, top = 0, bottom = 0;
    while (left < midX && !opaque(left, midY)) ++left;
    while (right < midX && !opaque(image.width() - 1 - right, midY)) ++right;
    while (top < midY && !opaque(midX, top)) ++top;
    while (bottom < midY && !opaque(midX, image.height() - 1 - bottom)) ++bottom;
    const float k = 1.0f / art::ArtCatalog::kPixelsPerUnit;
    return {static_cast<float>(left) * k, static_cast<float>(right) * k, static_cast<float>(top) * k,
            static_cast<float>(bottom) * k};
}

struct PopupCase {
    const char* name;
    std::function<engine::GameObject&()> open;
};

class PopupFitTest : public GameSceneTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(PopupFitTest, TextsAndButtonsStayOnThePanelsFace) {
    Start(GameMode::Classic);
    engine::GameObject& popup = GetParam().open();
    Seconds(0.6f);  // the panel has slid in
    std::unordered_set<const void*> parts;
    for (const auto* graphic : popup.GetComponentsInChildren<engine::ui::Graphic>())
        parts.insert(&graphic->gameObject());
    const engine::RenderList list = engine::RenderList::Build();
    const Insets inset = PanelFaceInsets();
    std::optional<engine::Rect> face;
    int checked = 0;
    for (const engine::DrawItem& item : list.items()) {
        if (!parts.contains(item.owner)) continue;
        if (item.sprite == "Sprites/Panel/Light") {
            // Stretched whole, its rounded corners would swell with the panel and its face shrink.
            EXPECT_TRUE(item.sliced) << GetParam().name << ": the panel is drawn stretched";
            const engine::Rect quad = engine::WorldBounds(item);
            face = engine::Rect{quad.x + inset.left, quad.y + inset.bottom, quad.w - inset.left - inset.right,
                                quad.h - inset.top - inset.bottom};
            continue;
        }
        if (!face) continue;  // the dimmed backdrop under the panel
        const engine::Vec2 centre = item.transform.TransformPoint(engine::Vec2{0.0f, 0.0f});
        float bottom = 0.0f, top = 0.0f;
        std::string what;
        if (item.kind == engine::DrawItem::Kind::Text) {
            // A line of text is fontSize high around its box's centre (one line, centred).
            bottom = centre.y - item.fontSize / 2.0f;
            top = centre.y + item.fontSize / 2.0f;
            what = "text '" + item.text + "'";
        } else if (item.sprite.rfind("Sprites/Button/", 0) == 0) {
            EXPECT_TRUE(item.sliced) << GetParam().name << ": a button is drawn stretched";
            const engine::Rect r = engine::WorldBounds(item);
            bottom = r.y;
            top = r.yMax();
            EXPECT_GE(r.x, face->x + kFaceMargin) << GetParam().name << ": a button leaves the face";
            EXPECT_LE(r.xMax(), face->xMax() - kFaceMargin)
                << GetParam().name << ": a button leaves the face";
            what = "button " + item.sprite;
        } else {
            continue;
        }
        EXPECT_GE(bottom, face->y + kFaceMargin) << GetParam().name << ": " << what << " overruns the bottom";
        EXPECT_LE(top, face->yMax() - kFaceMargin) << GetParam().name << ": " << what << " overruns the top";
        ++checked;
    }
    ASSERT_TRUE(face.has_value()) << "no panel drawn";
    EXPECT_GE(checked, 3);
}

INSTANTIATE_TEST_SUITE_P(
    GameScreenPopups, PopupFitTest,
    ::testing::Values(PopupCase{"pause",
                                []() -> engine::GameObject& { return BuildCanvasPause().gameObject(); }},
                      PopupCase{"game_over",
                                []() -> engine::GameObject& {
                                    return BuildCanvasGameOverContinue(false, false).gameObject();
                                }},
                      PopupCase{"continue",
                                []() -> engine::GameObject& {
                                    return BuildCanvasGameOverContinue(true, false).gameObject();
                                }}),
    [](const ::testing::TestParamInfo<PopupCase>& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace blockhat::test
