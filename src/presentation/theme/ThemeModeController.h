// The one place that knows the current cell skin of each board kind and the day or night theme: it
// counts the skins in the resources, loads the current ones into SquareSkin and HexSkin, dresses cells
// and colours the camera's background.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "services/VersionConfig.h"

namespace engine {
class Camera;
}

namespace blockhat {

class ThemeModeController : public engine::Clonable<ThemeModeController> {
  public:
    // Stored-setting keys.
    static constexpr std::string_view keyIsDayMode = "key_is_day_mode";
    static constexpr std::string_view keySkinIndex = "key_skin_index";
    static constexpr std::string_view keySkinIndexHex = "key_skin_index_hex";
    // Resource folders of the skins.
    static constexpr std::string_view folderName = "Skin Shape/1010/";
    static constexpr std::string_view folderNameHex = "Skin Shape/Hex/";
    // Name of the kept object the launch code makes.
    static constexpr std::string_view kObjectName = "ThemeModeController";

    // The build switch CHANGE_SKIN: with it off the day theme never shows, the square board keeps skin 0,
    // cells are never tinted and the skins are loaded once per run (the hex skin index is honoured either
    // way). Kept here so tests can turn it on.
    static inline bool changeSkin = VersionConfig::CHANGE_SKIN;

    static inline int nSkinSquare = 0;
    static inline int nSkinHex = 0;
    // The current skins' cell sprites by colour index, and their empty-cell sprites (0 night, 1 day).
    static inline std::vector<std::string> listSpriteSquare;
    static inline std::vector<std::string> listSpriteHex;
    static inline std::array<std::optional<std::string>, 2> listSpriteBgrSquare;
    static inline std::array<std::optional<std::string>, 2> listSpriteBgrHex;
    // Tints (only tint 0 is used); each the single colour white unless the switch is on.
    static inline std::vector<engine::Color> tileColors{engine::Color::White()};
    static inline std::vector<engine::Color> tileColorsDCNight{engine::Color::White()};
    static inline std::vector<engine::Color> tileColorsDCDay{engine::Color::White()};

    // The night theme's camera background, RGB (35, 35, 35); the day theme's is white.
    static constexpr engine::Color kNightBackground{35.0f / 255.0f, 35.0f / 255.0f, 35.0f / 255.0f, 1.0f};

    // ---- Engine callbacks ----
    void Awake() override;
    void Start() override;
    // Colours the camera of a newly loaded scene.
    void Update() override;

    // The controller's start: the tints, the skin counts, InitCurrentSkin (tests call it without an object).
    static void Setup();
    // Forgets everything loaded (tests).
    static void Reset();

    // ---- Theme ----
    // True only when the switch is on and "key_is_day_mode" is 1.
    [[nodiscard]] static bool IsDayMode();
    // Stores "key_is_day_mode" = 1 when it was not 1, else 0.
    static void ToggleIsDayMode();
    // ToggleIsDayMode, UpdateThemMode; answers IsDayMode().
    static bool ToogleThemeMode();
    // Colours the main camera's background for the current theme (white for day, RGB (35, 35, 35) for night)
    // and tells the skins which empty-cell sprites to use.
    static void UpdateThemMode();
    static void UpdateThemMode(bool isDay);
    // "#DADADA" for day, "#444444" for night.
    [[nodiscard]] static engine::Color GetBgrColor(bool isDay);

    // ---- Skins ----
    // 0 in the double-cross mode or with the switch off; else the stored square index, 0 when out of range.
    [[nodiscard]] static int CurrentSkinIndex();
    // The stored hex index, 0 when out of range.
    [[nodiscard]] static int CurrentSkinIndexHex();
    // The index of the board kind the settings record's isHex names.
    [[nodiscard]] static int GetCurrentSkinIndex();
    // The next skin of that board kind (after the last comes 0).
    static void ToNextSkin();
    // Stores index (0 when past the last skin) for the board kind of the record's isHex; InitCurrentSkin.
    static void UpdateToSkinIndex(int index);
    // The same for a named board kind (the skin picker has a row per board kind).
    static void UpdateToSkinIndex(bool isHex, int index);
    // Loads the current skins' sprites into the lists and into SquareSkin / HexSkin; with the switch off
    // only the first call does anything.
    static void InitCurrentSkin();

    // ---- Dressing cells ----
    // A filled cell of colour shapeIndex (square or hex by the record's isHex); fades to the colour over
    // 0.2 s when anim.
    static void SetTileDesign(engine::GameObject& cell, int shapeIndex, bool anim);
    // An empty board cell in the current theme, or in the given one.
    static void SetTileBgrDesign(engine::GameObject& cell);
    static void SetTileBgrDesign(engine::GameObject& cell, bool isDay);

  private:
    static void LoadSkin(std::string_view folder, int skin, std::vector<std::string>& cells,
                         std::array<std::optional<std::string>, 2>& backgrounds);
    static inline bool loaded_ = false;
    const engine::Camera* coloured_ = nullptr;
};

}  // namespace blockhat
