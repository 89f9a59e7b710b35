// The layout check: every registered screen template and every scene (each mode on both boards, the main
// menu), at the reference window and a narrow phone, drawn as the game draws it. From the render list and
// the object tree alone (so screens added later are checked too), it asks of every text and button:
//  - it lies inside its container: a label inside its button, anything else inside the face of the
//    nearest panel picture above it ("Sprites/Panel/...", its rim excluded);
//  - no two of them overlap (a label and its own button aside);
//  - no text is covered by a picture drawn above it (a preview animation over a caption);
//  - no text is smaller than layout::kSmallestTextSize.
// Texts are measured with the game's font at the window's pixel size, as the renderer draws them. An
// overlap that is meant (a badge on a picture) is marked with layout::IntendedOverlap on the object.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "../../core/GameControllerTestFixture.h"
#include "PictureFixture.h"
#include "engine/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TextCache.h"
#include "engine/sim/ParticleBurst.h"
#include "engine/ui/Button.h"
#include "persistence/GameProgress1010.h"
#include "persistence/GameProgressHex.h"
#include "screens/CanvasGame.h"
#include "screens/LayoutKit.h"
#include "screens/MainMenuSceneBuilder.h"
#include "screens/PrefabsManager.h"
#include "screens/SceneRegistry.h"

#include <fmt/format.h>

namespace blockhat::test {
namespace {

using engine::GameObject;
using engine::Rect;

// Room a text or button may stick out of its container (rounding of a pixel or two).
constexpr float kTolerance = 0.03f;
// Room kept between what a panel shows and the rim of its face.
constexpr float kPanelMargin = 0.1f;
// Overlaps thinner than this (world units) are a shared edge, not an overlap.
constexpr float kOverlapEpsilon = 0.05f;
// A text counts as covered when a picture above it hides this share of its ink.
constexpr float kCoveredShare = 0.2f;

struct WindowSize {
    const char* name;
    int width;
    int height;
};
constexpr WindowSize kWindows[] = {{"reference 540x960", 540, 960}, {"narrow 360x780", 360, 780}};

Rect Intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kTolerance && inner.xMax() <= outer.xMax() + kTolerance &&
           inner.y >= outer.y - kTolerance && inner.yMax() <= outer.yMax() + kTolerance;
}

std::string Describe(const Rect& r) {
    return fmt::format("[{:.2f}, {:.2f}]-[{:.2f}, {:.2f}]", r.x, r.y, r.xMax(), r.yMax());
}

// "Root/Child/Grandchild".
std::string PathOf(const GameObject& o) {
    std::string path = o.name();
    for (const GameObject* p = o.transform().parentObject(); p != nullptr; p = p->transform().parentObject())
        path = p->name() + "/" + path;
    return path;
}

bool IsUnder(const GameObject& o, const GameObject& ancestor) {
    for (const GameObject* p = &o; p != nullptr; p = p->transform().parentObject())
        if (p == &ancestor) return true;
    return false;
}

// The pop-up frame an object belongs to (its nearest ancestor that is a CanvasGame), if any.
const GameObject* PopupOf(const GameObject& o) {
    for (const GameObject* p = &o; p != nullptr; p = p->transform().parentObject())
        if (p->GetComponent<CanvasGame>() != nullptr) return p;
    return nullptr;
}

// A pop-up opened over another one covers it on purpose (the dimmed backdrop of the newer one).
bool StackedPopupOver(const GameObject& cover, const GameObject& text) {
    const GameObject* coverPopup = PopupOf(cover);
    const GameObject* textPopup = PopupOf(text);
    return coverPopup != nullptr && textPopup != nullptr && coverPopup != textPopup &&
           !IsUnder(*coverPopup, *textPopup) && !IsUnder(*textPopup, *coverPopup);
}

bool OverlapIntended(const GameObject& o) {
    for (const GameObject* p = &o; p != nullptr; p = p->transform().parentObject())
        if (p->GetComponent<layout::IntendedOverlap>() != nullptr) return true;
    return false;
}

// How far a panel picture's opaque face lies inside its quad, in world units (sliced: the corners keep
// their size) or as shares of the quad (stretched).
struct FaceInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool absolute = false;
};

FaceInsets FaceOf(const std::string& sprite, bool sliced) {
    static std::map<std::string, FaceInsets> known;
    const std::string key = sprite + (sliced ? "#sliced" : "");
    if (const auto it = known.find(key); it != known.end()) return it->second;
    FaceInsets f;
    if (const art::SpriteSpec* spec = art::ArtCatalog::Find(sprite)) {
        const engine::Image image = art::ArtCatalog::Render(*spec);
        const int midX = image.width() / 2, midY = image.height() / 2;
        const auto opaque = [&](int x, int y) { return image.Get(x, y).a >= 250; };
        int l = 0, r = 0, t = 0, b = 0;
        while (l < midX && !opaque(l, midY)) ++l;
        while (r < midX && !opaque(image.width() - 1 - r, midY)) ++r;
        while (t < midY && !opaque(midX, t)) ++t;
        while (b < midY && !opaque(midX, image.height() - 1 - b)) ++b;
        if (sliced) {
            const float k = 1.0f / art::ArtCatalog::kPixelsPerUnit;
            f = {static_cast<float>(l) * k, static_cast<float>(r) * k, static_cast<float>(t) * k,
                 static_cast<float>(b) * k, true};
        } else {
            const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
            f = {static_cast<float>(l) / w, static_cast<float>(r) / w, static_cast<float>(t) / h,
                 static_cast<float>(b) / h, false};
        }
    }
    known[key] = f;
    return f;
}

Rect FaceRect(const engine::DrawItem& panel) {
    const Rect q = engine::WorldBounds(panel);
    FaceInsets f = FaceOf(panel.sprite, panel.sliced);
    if (!f.absolute) f = {f.left * q.w, f.right * q.w, f.top * q.h, f.bottom * q.h, true};
    return {q.x + f.left, q.y + f.bottom, q.w - f.left - f.right, q.h - f.top - f.bottom};
}

// One text or button as drawn.
struct Element {
    const GameObject* object = nullptr;
    Rect bounds;          // ink of a text, plate of a button
    std::size_t order{};  // index in the render list (higher draws later, on top)
    bool text = false;
    std::string label;  // the text, or the button's path
    float glyphPixels = 0.0f;
    float lineHeight = 0.0f;  // world units, after every scale
    engine::Vec2 centre;      // the centre of a text's box
};

// What moved while the screen was watched: each object whose drawing moved, grew or faded, with every
// place it was drawn at (and at which look), and which texts were drawn at each look.
struct Motion {
    std::unordered_map<const GameObject*, std::vector<std::pair<Rect, int>>> places;
    // Per look, the texts drawn and the centre of each one's box then.
    std::vector<std::unordered_map<const GameObject*, engine::Vec2>> textsShown;
};

class LayoutAudit {
  public:
    LayoutAudit(engine::TextCache& texts, const engine::Camera& camera, Motion motion)
        : texts_(texts), camera_(camera), motion_(std::move(motion)) {}

    // Checks what lies under `root` (everything drawn, when null); answers one line per fault.
    std::vector<std::string> Check(const GameObject* root) {
        list_ = engine::RenderList::Build(&camera_);
        Collect(root);
        // What lies wholly outside the view (a page waiting beside the screen) is not seen.
        const Rect view = camera_.worldRect();
        std::erase_if(elements_, [&view](const Element& e) {
            const Rect both = Intersection(e.bounds, view);
            return both.w <= 0.0f || both.h <= 0.0f;
        });
        std::vector<std::string> faults;
        for (const Element& e : elements_) {
            if (const std::optional<Rect> box = ContainerOf(e))
                if (!Inside(e.bounds, *box))
                    faults.push_back(fmt::format("{} {} sticks out of {} {}: {} is not inside {}", Kind(e),
                                                 Name(e), containerKind_, containerName_, Describe(e.bounds),
                                                 Describe(*box)));
            if (e.text && e.lineHeight < layout::kSmallestTextSize - 1e-4f)
                faults.push_back(
                    fmt::format("text {} is too small to read: {:.2f} units a line ({:.0f} px glyphs), the "
                                "smallest is {:.2f}",
                                Name(e), e.lineHeight, e.glyphPixels, layout::kSmallestTextSize));
        }
        for (std::size_t i = 0; i < elements_.size(); ++i)
            for (std::size_t j = i + 1; j < elements_.size(); ++j) {
                const Element& a = elements_[i];
                const Element& b = elements_[j];
                if (IsUnder(*a.object, *b.object) || IsUnder(*b.object, *a.object)) continue;
                if (OverlapIntended(*a.object) || OverlapIntended(*b.object)) continue;
                const Rect both = Intersection(a.bounds, b.bounds);
                if (both.w > kOverlapEpsilon && both.h > kOverlapEpsilon)
                    faults.push_back(fmt::format("{} {} overlaps {} {} over {}", Kind(a), Name(a), Kind(b),
                                                 Name(b), Describe(both)));
            }
        for (const Element& e : elements_)
            if (e.text && !OverlapIntended(*e.object)) {
                if (std::optional<std::string> cover = CoverOf(e))
                    faults.push_back(fmt::format("text {} is drawn under {}", Name(e), *cover));
                if (std::optional<std::string> moving = AnimationOver(e))
                    faults.push_back(fmt::format("text {} lies under the animation {}", Name(e), *moving));
            }
        return faults;
    }

  private:
    static const char* Kind(const Element& e) { return e.text ? "text" : "button"; }
    static std::string Name(const Element& e) {
        return e.text ? fmt::format("'{}' ({})", e.label, PathOf(*e.object)) : PathOf(*e.object);
    }

    void Collect(const GameObject* root) {
        const float ppu = camera_.pixelsPerUnit();
        const auto& items = list_.items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const engine::DrawItem& item = items[i];
            const auto* o = static_cast<const GameObject*>(item.owner);
            if (o == nullptr || (root != nullptr && !IsUnder(*o, *root))) continue;
            ownerItems_[o].push_back(i);
            if (item.kind == engine::DrawItem::Kind::Text) {
                const int pixels = engine::SdlRenderer::TextPixelSize(item.fontSize, ppu);
                const int column = static_cast<int>(item.anchor) % 3;
                const int row = static_cast<int>(item.anchor) / 3;
                const auto rendered =
                    texts_.Get(item.text, item.font, std::max(pixels, 1), 255, 255, 255, column - 1);
                if (!rendered) continue;
                const float tw = static_cast<float>(rendered->width) / ppu;
                const float th = static_cast<float>(rendered->height) / ppu;
                const float bw = item.size.x, bh = item.size.y;
                const float lx = column == 0 ? -bw / 2 + tw / 2 : column == 2 ? bw / 2 - tw / 2 : 0.0f;
                const float ly = row == 0 ? bh / 2 - th / 2 : row == 2 ? -bh / 2 + th / 2 : 0.0f;
                const engine::Vec2 c = item.transform.TransformPoint({lx, ly});
                const float sx = item.transform.TransformVector({1.0f, 0.0f}).Length();
                const float sy = item.transform.TransformVector({0.0f, 1.0f}).Length();
                Element e;
                e.object = o;
                e.bounds = {c.x - tw * sx / 2, c.y - th * sy / 2, tw * sx, th * sy};
                e.order = i;
                e.text = true;
                e.label = item.text;
                e.glyphPixels = static_cast<float>(pixels) * sy;
                e.lineHeight = item.fontSize * sy;
                e.centre = item.transform.TransformPoint(engine::Vec2{});
                elements_.push_back(e);
            }
        }
        // Buttons: the plate their own object draws.
        for (const auto& [o, indices] : ownerItems_) {
            const auto* button = o->GetComponent<engine::ui::Button>();
            if (button == nullptr || !button->isActiveAndEnabled()) continue;
            for (std::size_t i : indices) {
                if (items[i].kind == engine::DrawItem::Kind::Text) continue;
                Element e;
                e.object = o;
                e.bounds = engine::WorldBounds(items[i]);
                e.order = i;
                elements_.push_back(e);
                break;
            }
        }
    }

    // The box an element must stay in: the nearest picture drawn by an object above it: a label's
    // button plate, a title's ribbon, anything else's panel (its face, inside the rim, for the panel
    // pictures).
    std::optional<Rect> ContainerOf(const Element& e) {
        const auto& items = list_.items();
        for (const GameObject* p = e.object->transform().parentObject(); p != nullptr;
             p = p->transform().parentObject()) {
            const auto found = ownerItems_.find(p);
            if (found == ownerItems_.end()) continue;
            for (std::size_t i : found->second) {
                const engine::DrawItem& item = items[i];
                if (item.kind == engine::DrawItem::Kind::Text) continue;
                containerName_ = PathOf(*p);
                if (item.sprite.rfind("Sprites/Panel/", 0) == 0) {
                    containerKind_ = "its panel";
                    const Rect face = FaceRect(item);
                    return Rect{face.x + kPanelMargin, face.y + kPanelMargin, face.w - 2 * kPanelMargin,
                                face.h - 2 * kPanelMargin};
                }
                const Rect picture = engine::WorldBounds(item);
                const bool button = p->GetComponent<engine::ui::Button>() != nullptr;
                // A caption set wholly beside its button belongs to what holds the button.
                const Rect both = Intersection(e.bounds, picture);
                if (button && e.text && (both.w <= 0.0f || both.h <= 0.0f)) break;
                containerKind_ = button ? "its button" : "its picture";
                return picture;
            }
        }
        return std::nullopt;
    }

    // A picture drawn above the text that hides a good part of it.
    std::optional<std::string> CoverOf(const Element& e) const {
        const auto& items = list_.items();
        const float ink = e.bounds.w * e.bounds.h;
        if (ink <= 0.0f) return std::nullopt;
        for (std::size_t i = e.order + 1; i < items.size(); ++i) {
            const engine::DrawItem& item = items[i];
            if (item.kind == engine::DrawItem::Kind::Text || item.color.a < 0.05f) continue;
            const auto* o = static_cast<const GameObject*>(item.owner);
            if (o == nullptr || IsUnder(*o, *e.object) || OverlapIntended(*o)) continue;
            if (o->GetComponent<engine::ParticleBurst>() != nullptr) continue;  // passing sparks
            if (StackedPopupOver(*o, *e.object)) continue;
            const Rect both = Intersection(e.bounds, engine::WorldBounds(item));
            if (both.w * both.h >= kCoveredShare * ink)
                return fmt::format("{} ({}, drawn above it)", PathOf(*o),
                                   item.sprite.empty() ? "a solid" : item.sprite);
        }
        return std::nullopt;
    }

    // An animation whose pictures, wherever they went, cover a good part of the text.
    std::optional<std::string> AnimationOver(const Element& e) const {
        const float ink = e.bounds.w * e.bounds.h;
        if (ink <= 0.0f) return std::nullopt;
        for (const auto& [o, places] : motion_.places) {
            if (IsUnder(*o, *e.object) || IsUnder(*e.object, *o) || OverlapIntended(*o)) continue;
            for (const auto& [place, look] : places) {
                const auto& shown = motion_.textsShown[static_cast<std::size_t>(look)];
                const auto then = shown.find(e.object);
                if (then == shown.end()) continue;
                // The text where it was at that look (it may have been sliding too).
                const Rect was{e.bounds.x + then->second.x - e.centre.x,
                               e.bounds.y + then->second.y - e.centre.y, e.bounds.w, e.bounds.h};
                const Rect seen = Intersection(was, camera_.worldRect());
                if (seen.w <= 0.0f || seen.h <= 0.0f) continue;  // both still below the screen
                const Rect both = Intersection(was, place);
                if (both.w * both.h >= kCoveredShare * ink)
                    return fmt::format("{} (it comes over it at {})", PathOf(*o), Describe(place));
            }
        }
        return std::nullopt;
    }

    engine::TextCache& texts_;
    const engine::Camera& camera_;
    Motion motion_;
    engine::RenderList list_;
    std::unordered_map<const GameObject*, std::vector<std::size_t>> ownerItems_;
    std::vector<Element> elements_;
    std::string containerKind_;
    std::string containerName_;
};

// What one case builds: a scene, or a template over the classic game scene.
struct LayoutCase {
    std::string name;
    enum class Kind { GameScene, MainMenu, Template } kind = Kind::GameScene;
    GameMode mode = GameMode::Classic;
    bool hex = false;
    std::string templateName;
};

std::vector<LayoutCase> GameSceneCases() {
    std::vector<LayoutCase> cases;
    for (GameMode mode : {GameMode::Classic, GameMode::CanRotate, GameMode::Bomb, GameMode::Hard,
                          GameMode::DoubleCross, GameMode::TimeMode, GameMode::DailyMode})
        cases.push_back(
            {fmt::format("square_{}", static_cast<int>(mode)), LayoutCase::Kind::GameScene, mode, false, ""});
    for (GameMode mode : {GameMode::Classic, GameMode::CanRotate, GameMode::Bomb, GameMode::Hard})
        cases.push_back(
            {fmt::format("hex_{}", static_cast<int>(mode)), LayoutCase::Kind::GameScene, mode, true, ""});
    return cases;
}

std::vector<LayoutCase> MainMenuCases() {
    return {{"main_menu_square", LayoutCase::Kind::MainMenu, GameMode::Classic, false, ""},
            {"main_menu_hex", LayoutCase::Kind::MainMenu, GameMode::Classic, true, ""}};
}

class LayoutCheckTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        std::string error;
        ASSERT_TRUE(window_.Open(testing_support::ArtSize::Half, testing_support::TextFont::Default, error))
            << error;
        texts_ =
            std::make_unique<engine::TextCache>(window_.sdlRenderer(), engine::ResourceRegistry::Shared());
        RegisterGameScenes();
    }
    void TearDown() override {
        texts_.reset();
        window_.Close();
        GameSceneTest::TearDown();
    }

    // A saved game in every slot, so the menu's cards show their "Resume at" lines.
    static void SaveAGameInEverySlot() {
        ProgressData& progress = ProgressData::GetSharedProgressData();
        for (GameMode mode : {GameMode::Classic, GameMode::CanRotate, GameMode::Bomb, GameMode::Hard,
                              GameMode::DoubleCross}) {
            auto square = std::make_shared<GameProgress1010>();
            square->pointsScored = 1234;
            progress.SaveGameProgress1010(square, static_cast<persistence::GameMode>(static_cast<int>(mode)));
            auto hex = std::make_shared<GameProgressHex>();
            hex->pointsScored = 5678;
            progress.SaveGameProgressHex(hex, static_cast<persistence::GameMode>(static_cast<int>(mode)));
        }
    }

    // Builds what the case names and lets it settle (slides, the timed modes' start).
    const GameObject* Build(const LayoutCase& c) {
        switch (c.kind) {
            case LayoutCase::Kind::MainMenu:
                StartEmptyScene();
                SaveAGameInEverySlot();
                GameData::GetSharedGamedata().isHex = c.hex;
                GameController::isHex = c.hex;
                (void)BuildMainMenuScene();
                Seconds(1.5f);
                return nullptr;
            case LayoutCase::Kind::GameScene:
                GameController::isHex = c.hex;
                Start(c.mode);
                Seconds(c.mode == GameMode::TimeMode || c.mode == GameMode::DailyMode ? 5.0f : 1.0f);
                return nullptr;
            case LayoutCase::Kind::Template: {
                Start(GameMode::Classic);
                Seconds(1.0f);
                const engine::Ref<GameObject> made = PrefabsManager::Instantiate(c.templateName);
                Seconds(1.0f);
                return made.get();
            }
        }
        return nullptr;
    }

    // Watches the screen for a few seconds and answers where its moving pictures went.
    Motion WatchMotion(const GameObject* root) {
        constexpr int kLooks = 16;
        std::unordered_map<const GameObject*, std::vector<std::tuple<Rect, float, int>>> seen;
        Motion motion;
        for (int look = 0; look < kLooks; ++look) {
            motion.textsShown.emplace_back();
            const engine::RenderList list = engine::RenderList::Build(engine::Camera::main());
            for (const engine::DrawItem& item : list.items()) {
                const auto* o = static_cast<const GameObject*>(item.owner);
                if (o == nullptr || (root != nullptr && !IsUnder(*o, *root))) continue;
                if (item.kind == engine::DrawItem::Kind::Text) {
                    motion.textsShown.back()[o] = item.transform.TransformPoint(engine::Vec2{});
                    continue;
                }
                if (o->GetComponent<engine::ParticleBurst>() != nullptr) continue;
                seen[o].emplace_back(engine::WorldBounds(item), item.color.a, look);
            }
            Seconds(0.2f);
        }
        for (const auto& [o, samples] : seen) {
            const auto& [r0, a0, look0] = samples.front();
            // Moving, growing, fading, or shown only part of the time.
            bool moves = samples.size() != static_cast<std::size_t>(kLooks);
            for (const auto& [r, a, look] : samples)
                moves = moves ||
                        std::abs(r.x - r0.x) + std::abs(r.y - r0.y) + std::abs(r.w - r0.w) +
                                std::abs(r.h - r0.h) >
                            0.02f ||
                        std::abs(a - a0) > 0.1f;
            if (!moves) continue;
            for (const auto& [r, a, look] : samples)
                if (a >= 0.05f) motion.places[o].emplace_back(r, look);
        }
        return motion;
    }

    void CheckCase(const LayoutCase& c) {
        for (const WindowSize& w : kWindows) {
            engine::Screen::SetSize(w.width, w.height);
            const GameObject* root = Build(c);
            if (c.kind == LayoutCase::Kind::Template && root == nullptr) {
                ADD_FAILURE() << "template " << c.templateName << " built nothing";
                continue;
            }
            const engine::Camera* camera = engine::Camera::main();
            ASSERT_NE(camera, nullptr) << c.name;
            LayoutAudit audit(*texts_, *camera, WatchMotion(root));
            for (const std::string& fault : audit.Check(root))
                ADD_FAILURE() << c.name << " at " << w.name << ": " << fault;
        }
        engine::Screen::SetSize(testing_support::kPictureWidth, testing_support::kPictureHeight);
    }

    testing_support::PictureWindow window_;
    std::unique_ptr<engine::TextCache> texts_;
};

TEST_F(LayoutCheckTest, EveryGameScenesTextsAndButtonsSitInsideTheirPanelsApartAndReadable) {
    for (const LayoutCase& c : GameSceneCases()) CheckCase(c);
}

// The menu with a saved game behind every card, so each card shows its "Resume at" line.
TEST_F(LayoutCheckTest, TheMainMenusTextsAndButtonsSitInsideTheirPanelsApartAndReadable) {
    for (const LayoutCase& c : MainMenuCases()) CheckCase(c);
}

TEST_F(LayoutCheckTest, EveryRegisteredTemplatesTextsAndButtonsSitInsideTheirPanelsApartAndReadable) {
    // The game scene registers the templates it opens as it is built.
    Start(GameMode::Classic);
    const std::vector<std::string> names = PrefabsManager::Names();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names)
        CheckCase({"template " + name, LayoutCase::Kind::Template, GameMode::Classic, false, name});
}

}  // namespace
}  // namespace blockhat::test
