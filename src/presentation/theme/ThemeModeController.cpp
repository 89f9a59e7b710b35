// Skins and the day or night theme.
#include "presentation/theme/ThemeModeController.h"

#include <fmt/format.h>

#include "core/BlockRandomData.h"
#include "core/CellSkin.h"
#include "core/GameController.h"
#include "engine/render/Camera.h"
#include "engine/render/ResourceRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/ColorTweens.h"
#include "hex/HexSkin.h"
#include "persistence/GameData.h"
#include "presentation/theme/ThemeFollower.h"

namespace blockhat {
namespace {

// Decides which cell skin and theme are in force and publishes them as static state from which
// cells are dressed. The choice is kept in PlayerPrefs: InitCurrentSkin reads it, checks it
// against the skins counted in the resources and fills SquareSkin, HexSkin and the sprite lists,
// while UpdateThemMode passes on the theme, notifies the followers and recolours the camera.
// Storing a setting publishes nothing by itself, so a toggle needs UpdateThemMode after it and a
// new skin index needs InitCurrentSkin.
std::vector<engine::Color> Palette(std::initializer_list<std::string_view> hex) {
    std::vector<engine::Color> out;
    for (std::string_view h : hex) out.push_back(ColorFromHexText(h));
    return out;
}

// Tint 0 of the table the cells of the current board use.
engine::Color FallbackTint(bool hex) {
    // The double-cross tables serve the square board only: with hex set, tileColors is used even
    // while gameMode is DoubleCross.
    const auto& tints = !hex && GameController::gameMode == GameMode::DoubleCross
                            ? (ThemeModeController::IsDayMode() ? ThemeModeController::tileColorsDCDay
                                                                : ThemeModeController::tileColorsDCNight)
                            : ThemeModeController::tileColors;
    return tints.empty() ? engine::Color::White() : tints.front();
}

}  // namespace

// The object has to outlive scene loads, because its Update is what notices the next scene's
// camera.
void ThemeModeController::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void ThemeModeController::Start() {
    Setup();
}

void ThemeModeController::Update() {
    const engine::Camera* camera = engine::Camera::main();
    // A main camera other than the last one coloured stands for a new scene. While there is none,
    // nothing is recorded and the test repeats on the next update.
    if (camera != nullptr && camera != coloured_) {
        UpdateThemMode();
        coloured_ = camera;
    }
}

void ThemeModeController::Setup() {
    (void)GameData::GetSharedGamedata();
    // The tables have to be filled before InitCurrentSkin below, which copies tint 0 out of them
    // into the skins.
    if (changeSkin) {
        tileColors = Palette(
            {"29d5b1", "48bee1", "e36459", "92dc61", "ee6983", "44cb89", "f49554", "ffc651", "7b8ed2"});
        tileColorsDCNight = Palette({"94C5F1", "2E6FAD", "FFFFFF"});
        tileColorsDCDay = Palette({"94C5F1", "2E6FAD", "244166"});
    }
    nSkinSquare = CellSkin::CountSkins(folderName);
    nSkinHex = CellSkin::CountSkins(folderNameHex);
    InitCurrentSkin();
}

// Stored settings stay untouched. Clearing loaded_ lets the next InitCurrentSkin load again even
// with the switch off.
void ThemeModeController::Reset() {
    changeSkin = VersionConfig::CHANGE_SKIN;
    nSkinSquare = nSkinHex = 0;
    listSpriteSquare.clear();
    listSpriteHex.clear();
    listSpriteBgrSquare = {};
    listSpriteBgrHex = {};
    tileColors = tileColorsDCNight = tileColorsDCDay = {engine::Color::White()};
    loaded_ = false;
    SquareSkin::skinIndex = HexSkin::skinIndex = 0;
    SquareSkin::isDay = HexSkin::isDay = false;
    SquareSkin::fallbackTint = HexSkin::fallbackTint = engine::Color::White();
}

bool ThemeModeController::IsDayMode() {
    return changeSkin && engine::PlayerPrefs::GetInt(keyIsDayMode, 0) == 1;
}

void ThemeModeController::ToggleIsDayMode() {
    // Flips the stored number, not the answer of IsDayMode(): with the switch off the setting
    // still changes while IsDayMode() stays false.
    engine::PlayerPrefs::SetInt(keyIsDayMode, engine::PlayerPrefs::GetInt(keyIsDayMode, 0) == 1 ? 0 : 1);
}

bool ThemeModeController::ToogleThemeMode() {
    ToggleIsDayMode();
    UpdateThemMode();
    return IsDayMode();
}

void ThemeModeController::UpdateThemMode() {
    UpdateThemMode(IsDayMode());
}

void ThemeModeController::UpdateThemMode(bool isDay) {
    SquareSkin::isDay = HexSkin::isDay = isDay;
    // Followers react in their next Update and read the stored setting themselves.
    ThemeFollower::ThemeChanged();
    // Only the square tint is renewed, since the hex one comes from tileColors, which has no
    // separate day table.
    SquareSkin::fallbackTint = FallbackTint(false);
    if (engine::Camera* camera = engine::Camera::main())
        camera->backgroundColor = isDay ? engine::Color::White() : kNightBackground;
}

engine::Color ThemeModeController::GetBgrColor(bool isDay) {
    return CellSkin::EmptyCellColor(isDay);
}

int ThemeModeController::CurrentSkinIndex() {
    if (GameController::gameMode == GameMode::DoubleCross || !changeSkin) return 0;
    const int stored = engine::PlayerPrefs::GetInt(keySkinIndex, 0);
    // Guards against an index that no longer has a skin: with 4 skins a stored 3 is kept, while 4
    // or -1 gives 0.
    return stored >= 0 && stored < nSkinSquare ? stored : 0;
}

int ThemeModeController::CurrentSkinIndexHex() {
    const int stored = engine::PlayerPrefs::GetInt(keySkinIndexHex, 0);
    return stored >= 0 && stored < nSkinHex ? stored : 0;
}

int ThemeModeController::GetCurrentSkinIndex() {
    return GameData::GetSharedGamedata().isHex ? CurrentSkinIndexHex() : CurrentSkinIndex();
}

void ThemeModeController::ToNextSkin() {
    // Wrapping is left to UpdateToSkinIndex: with 5 skins, index 4 asks for 5, which is stored as
    // 0.
    UpdateToSkinIndex(GetCurrentSkinIndex() + 1);
}

void ThemeModeController::UpdateToSkinIndex(int index) {
    UpdateToSkinIndex(GameData::GetSharedGamedata().isHex, index);
}

void ThemeModeController::UpdateToSkinIndex(bool isHex, int index) {
    const int count = isHex ? nSkinHex : nSkinSquare;
    if (index >= count || index < 0) index = 0;
    engine::PlayerPrefs::SetInt(isHex ? keySkinIndexHex : keySkinIndex, index);
    InitCurrentSkin();
}

void ThemeModeController::LoadSkin(std::string_view folder, int skin, std::vector<std::string>& cells,
                                   std::array<std::optional<std::string>, 2>& backgrounds) {
    const CellSkin set(folder, skin, false, engine::Color::White());
    const auto& registry = engine::ResourceRegistry::Shared();
    cells.clear();
    // Sprites are probed by rising number and the first gap ends the list, so a skin with sprites
    // 0, 1 and 3 yields two. This keeps the position in the list equal to the sprite number.
    for (int n = 0; n < CellSkin::kMaxSprites && registry.HasSprite(set.CellSpritePath(n)); ++n)
        cells.push_back(set.CellSpritePath(n));
    for (int k = 0; k < 2; ++k) {
        const std::string path = set.ThemeSpritePath(k == 1);
        // A missing picture is written as nullopt, so no path of the previously loaded skin is
        // left behind.
        backgrounds[static_cast<std::size_t>(k)] =
            registry.HasSprite(path) ? std::optional<std::string>(path) : std::nullopt;
    }
}

void ThemeModeController::InitCurrentSkin() {
    // With the switch off, an index stored after the first load therefore shows only after a
    // restart or Reset.
    if (loaded_ && !changeSkin) return;
    loaded_ = true;
    // Counted here too, so that a game scene built before the controller started still finds its skins.
    nSkinSquare = CellSkin::CountSkins(folderName);
    nSkinHex = CellSkin::CountSkins(folderNameHex);
    // Needs the counts taken just above: while nSkinSquare is 0, CurrentSkinIndex turns every
    // stored index into 0.
    SquareSkin::skinIndex = CurrentSkinIndex();
    LoadSkin(folderName, SquareSkin::skinIndex, listSpriteSquare, listSpriteBgrSquare);
    HexSkin::skinIndex = CurrentSkinIndexHex();
    LoadSkin(folderNameHex, HexSkin::skinIndex, listSpriteHex, listSpriteBgrHex);
    SquareSkin::isDay = HexSkin::isDay = IsDayMode();
    SquareSkin::fallbackTint = FallbackTint(false);
    HexSkin::fallbackTint = FallbackTint(true);
}

void ThemeModeController::SetTileDesign(engine::GameObject& cell, int shapeIndex, bool anim) {
    auto* sprite = cell.GetComponent<engine::SpriteRenderer>();
    if (sprite == nullptr) return;
    const bool hex = GameData::GetSharedGamedata().isHex;
    const SkinDesign design = hex ? HexSkin::CellDesign(shapeIndex) : SquareSkin::Cell(shapeIndex);
    sprite->sprite = design.sprite;
    // Takes only red, green and blue from the design and keeps the cell's present alpha, so
    // dressing a half-transparent cell does not make it opaque. The sprite changes at once even
    // when the colour fades.
    const engine::Color target(design.color.r, design.color.g, design.color.b, sprite->color.a);
    if (anim) {
        (void)engine::DOColor(*sprite, target, 0.2f);
    } else {
        sprite->color = target;
    }
}

void ThemeModeController::SetTileBgrDesign(engine::GameObject& cell) {
    SetTileBgrDesign(cell, IsDayMode());
}

void ThemeModeController::SetTileBgrDesign(engine::GameObject& cell, bool isDay) {
    auto* sprite = cell.GetComponent<engine::SpriteRenderer>();
    if (sprite == nullptr) return;
    const bool hex = GameData::GetSharedGamedata().isHex;
    // The skin is built here from the shared index and tint but with the caller's isDay, so a cell
    // can be shown in a theme other than the active one.
    const CellSkin skin = hex ? CellSkin(folderNameHex, HexSkin::skinIndex, isDay, HexSkin::fallbackTint)
                              : CellSkin(folderName, SquareSkin::skinIndex, isDay, SquareSkin::fallbackTint);
    const SkinDesign design = skin.Background();
    sprite->sprite = design.sprite;
    // Unlike SetTileDesign, this takes the design's alpha too.
    sprite->color = design.color;
}

}  // namespace blockhat
