// The scene objects of square cells and where the board gets them.
#include "core/CellObjects.h"

#include "core/CellSkin.h"
#include "core/Tile.h"
#include "engine/ObjectPooler.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sim/FallingBody.h"

namespace blockhat {

// Builds the tiles and highlight markers of the square board and offers two sources for them: one
// makes a new object per request, the other tries the shared pool first and builds only when that
// yields nothing. Tile and background sprites are asked of the current skin at the moment of the
// call, while the marker, ice and shadow paths are fixed. New tiles start with the design of
// colour 0, which ApplyCellDesign can replace later.
std::string BackgroundCellSprite() {
    return SquareSkin::Background().sprite;
}

std::string TileSprite(int shapeIndex) {
    return SquareSkin::Cell(shapeIndex).sprite;
}

void ApplyCellDesign(engine::SpriteRenderer& sprite, const SkinDesign& design) {
    sprite.sprite = design.sprite;
    // The design's own alpha is dropped: a sprite at 0.35 stays at 0.35 whichever design it
    // receives.
    sprite.color = engine::Color(design.color.r, design.color.g, design.color.b, sprite.color.a);
}

// White markers, tinted by whoever shows them.
std::string HighlightSprite() {
    return "Sprites/Cell/Marker";
}

std::string HintSprite() {
    return "Sprites/Cell/Marker";
}

std::string IceOverlaySprite() {
    return "Sprites/Cell/Ice";
}

engine::Ref<engine::GameObject> CreateCellObject(PoolKind kind) {
    using engine::GameObject;
    const char* name =
        kind == PoolKind::Highlight ? "Highlight" : (kind == PoolKind::IceTile ? "TileIce" : "Tile");
    engine::Ref<GameObject> ref = GameObject::Create(name);
    GameObject& object = *ref;
    // Switched off before any component or child is added, and nothing below switches it on, which
    // is what the promise of an inactive object rests on.
    object.SetActive(false);
    if (kind == PoolKind::Highlight) {
        auto& sprite = object.AddComponent<engine::SpriteRenderer>(HighlightSprite());
        sprite.sortingLayerName = "BoardFill";
        sprite.size = {1.0f, 1.0f};
        // A soft glow over the empty cell: the target stays readable under the lifted piece.
        sprite.color = engine::Color(1.0f, 1.0f, 1.0f, 0.35f);
        return ref;
    }
    // An ice tile draws the frosted ice over its colour design (its first child).
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(kind == PoolKind::IceTile ? IceOverlaySprite()
                                                                                         : TileSprite(0));
    sprite.size = {1.0f, 1.0f};
    engine::Ref<GameObject> shadow = GameObject::Create("Shadow", &object);
    auto& shadowSprite = shadow->AddComponent<engine::SpriteRenderer>("Sprites/Cell/Shadow");
    shadowSprite.size = {1.0f, 1.0f};
    shadowSprite.sortingOrder = -1;
    if (kind == PoolKind::IceTile) {
        engine::Ref<GameObject> ice = GameObject::Create("Ice", &object);
        // The shadow was created first, so without this move it would be the first child, and code
        // that takes child 0 as the colour design would dress the shadow.
        ice->transform().SetAsFirstSibling();
        auto& iceSprite = ice->AddComponent<engine::SpriteRenderer>(TileSprite(0));
        iceSprite.size = {1.0f, 1.0f};
    }
    // The body is present from the start but idle; the tile stays put until something turns
    // simulation on.
    object.AddComponent<engine::FallingBody>().simulated = false;
    object.AddComponent<Tile>();
    return ref;
}

PoolSource FreshCellObjects() {
    return [](PoolKind kind) { return CreateCellObject(kind); };
}

PoolSource ScenePoolOrFresh() {
    return [](PoolKind kind) {
        // Looked up on every request, not captured, so a source made before the pool exists still
        // finds it later.
        engine::ObjectPooler* pool = engine::ObjectPooler::SharedInstance();
        // The kind doubles as the pool's index. With two pools, Highlight (3) is out of range and
        // is built fresh.
        if (pool != nullptr && static_cast<std::size_t>(kind) < pool->poolCount()) {
            if (engine::Ref<engine::GameObject> pooled = pool->GetPooledObject(static_cast<int>(kind)))
                return pooled;
        }
        // Also reached when the pool answers an empty reference, so that emptiness is not passed
        // on to the board.
        return CreateCellObject(kind);
    };
}

}  // namespace blockhat
