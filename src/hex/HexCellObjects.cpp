// Hex cell objects, dressed from the current hex skin.
#include "hex/HexCellObjects.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/sim/FallingBody.h"
#include "hex/HexSkin.h"

namespace blockhat {

// Builds the scene objects of hex cells and dresses their sprites from the current skin. Both
// create functions add the sprite renderer first and then call the matching design function, which
// can also redress an existing cell later and does nothing to an object without a sprite renderer.
void ApplyHexCellDesign(engine::GameObject& cell, int shapeIndex) {
    if (auto* sprite = cell.GetComponent<engine::SpriteRenderer>()) {
        const HexSkin::Design design = HexSkin::CellDesign(shapeIndex);
        sprite->sprite = design.sprite;
        // Keeps the sprite's own alpha, so redressing a half-faded cell does not make it opaque
        // again.
        sprite->color = engine::Color(design.color.r, design.color.g, design.color.b, sprite->color.a);
    }
}

void ApplyHexBackgroundDesign(engine::GameObject& cell) {
    if (auto* sprite = cell.GetComponent<engine::SpriteRenderer>()) {
        const HexSkin::Design design = HexSkin::BackgroundDesign();
        sprite->sprite = design.sprite;
        // Unlike a filled cell, the background takes its alpha from the skin too.
        sprite->color = design.color;
    }
}

engine::Ref<engine::GameObject> CreateHexCell(engine::GameObject* parent, int shapeIndex,
                                              const std::string& sortingLayer) {
    engine::Ref<engine::GameObject> cell = engine::GameObject::Create("Tile Hex", parent);
    auto& sprite = cell->AddComponent<engine::SpriteRenderer>();
    sprite.sortingLayerName = sortingLayer;
    // Must follow the AddComponent above, or the design would find no sprite to dress.
    ApplyHexCellDesign(*cell, shapeIndex);
    auto& tile = cell->AddComponent<TileHex>();
    tile.shapeIndex = shapeIndex;
    // The body that lets a cleared cell fall; off until the cell is removed.
    auto& body = cell->AddComponent<engine::FallingBody>();
    body.simulated = false;
    body.mass = kHexCellMass;
    // The moment of inertia of a uniform square of side 1 about its centre, mass / 6.
    body.inertia = kHexCellMass / 6.0f;
    body.gravityScale = kHexCellGravityScale;
    return cell;
}

engine::Ref<engine::GameObject> CreateHexBackgroundCell(engine::GameObject* parent) {
    engine::Ref<engine::GameObject> cell = engine::GameObject::Create("Tile Hex Bgr", parent);
    auto& sprite = cell->AddComponent<engine::SpriteRenderer>();
    sprite.sortingLayerName = "Board";
    ApplyHexBackgroundDesign(*cell);
    cell->AddComponent<TileHex>();
    return cell;
}

TileHex* TileOf(const engine::Ref<engine::GameObject>& cell) {
    engine::GameObject* object = cell.get();
    // The check comes first because an empty Ref has no object to ask for a component.
    return object == nullptr ? nullptr : object->GetComponent<TileHex>();
}

}  // namespace blockhat
