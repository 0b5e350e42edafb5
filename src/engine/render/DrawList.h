#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;
struct Sprite;

// Where an item sorts: sorting layer index (SortingLayers), then order in layer; equal keys keep the order
// items were added in, which is tree order (the renderer walks the scene pre-order).
struct DrawSort {
    int layer = 0;
    int order = 0;
    constexpr bool operator==(const DrawSort&) const = default;
};

enum class BlendMode { Alpha, Additive };

// A vertex in world space (or screen space, see `DrawList::Space`).
struct DrawVertex {
    Vec2 position;
    Color color;
    Vec2 uv;  // normalized, v = 0 at the top of the image
};

// State for one object's subtree. Pushed while drawing an object, a scope applies to that object's later
// draws and to everything below it; it ends by itself when the walk leaves the object.
//   sort:  the key `DrawList::scopeSort()` hands to widgets (a canvas pushes its own)
//   clip:  a screen-space rectangle in pixels, origin bottom-left; nested clips intersect (masks)
//   alpha: multiplies the alpha of every vertex drawn inside (canvas groups)
struct DrawScope {
    std::optional<DrawSort> sort;
    std::optional<Rect> clip;
    float alpha = 1;
};

// One part of a sprite prepared for drawing: a local rect (world units, or the caller's units) and the
// texture coordinates that fill it.
struct SpriteQuad {
    Rect rect;
    Rect uv;  // x, y = top-left in normalized image coordinates; width, height
};

// The frame's draw items. Renderables add items while the renderer walks the scene; the renderer sorts them
// (layer, order, then insertion) and draws them, batching neighbours that share texture, blend and clip.
// The current scope's alpha multiplies every colour; fully transparent quads are skipped. Nothing added is
// kept past the frame.
class DrawList {
  public:
    enum class Space { World, Screen };  // Screen: pixels, origin bottom-left (overlays)

    // A textured quad. `corners` are lower-left, upper-left, upper-right, lower-right; `uv` as SpriteQuad.
    // A null texture draws a flat colour.
    void AddQuad(const Texture* texture, const Vec2 corners[4], Rect uv, Color color, DrawSort sort,
                 BlendMode blend = BlendMode::Alpha, Space space = Space::World);
    // Triangles over `vertices` (3 indices each). A null texture draws flat colours.
    void AddMesh(const Texture* texture, const std::vector<DrawVertex>& vertices,
                 const std::vector<int>& indices, DrawSort sort, BlendMode blend = BlendMode::Alpha,
                 Space space = Space::World);
    // A sprite's quads (see `SpriteQuads`) placed by `toWorld`. `greyscale` draws the grey copy of the
    // atlas. A null sprite, or one without a texture, adds nothing.
    void AddSprite(const Sprite* sprite, const std::vector<SpriteQuad>& quads, const Affine2& toWorld,
                   Color color, DrawSort sort, BlendMode blend = BlendMode::Alpha, bool greyscale = false,
                   Space space = Space::World);
    // A polyline with a width (world units) and a colour per point; a shorter list repeats its last value.
    void AddLine(const std::vector<Vec2>& points, const std::vector<float>& widths,
                 const std::vector<Color>& colors, DrawSort sort, Space space = Space::World);

    // Splits `sprite` for drawing into `rect` (local units; lower-left corner and size): one quad stretched
    // over the rect, or with `sliced` and a sprite that has borders, 9 quads that keep the borders at their
    // native size times `borderScale` (local units per sprite pixel). Flips mirror the texture coordinates.
    static std::vector<SpriteQuad> SpriteQuads(const Sprite& sprite, Rect rect, bool sliced = false,
                                               float borderScale = 1.0f / 100.0f, bool flipX = false,
                                               bool flipY = false);

    void PushScope(const DrawScope& scope);
    // The sort key of the innermost scope that set one; {Default layer, 0} outside any.
    DrawSort scopeSort() const;
    float scopeAlpha() const;

    // --- used by the renderer ---
    struct Item {
        DrawSort sort;
        uint32_t sequence;
        const Texture* texture;
        BlendMode blend;
        int clip;  // index into clips(), -1 for none
        uint32_t firstIndex, indexCount;
        bool quad;  // from AddQuad: vertices lower-left, upper-left, upper-right, lower-right from the first
                    // index
    };
    // Sets the matrices that map world and screen points to target pixels (origin top-left) and the target
    // size; drops the previous frame's items and scopes.
    void Begin(const Affine2& worldToTarget, const Affine2& screenToTarget, Vec2 targetSize);
    size_t scopeDepth() const { return scopes_.size(); }
    void PopScopesTo(size_t depth);
    // Sorts the items for drawing.
    void Sort();
    const std::vector<Item>& items() const { return items_; }
    struct TargetVertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    const std::vector<TargetVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    // Clip rectangles in target pixels (x, y = top-left).
    struct PixelRect {
        int x, y, w, h;
    };
    const std::vector<PixelRect>& clips() const { return clips_; }
    const Affine2& worldToTarget() const { return worldToTarget_; }

  private:
    struct ScopeState {
        std::optional<DrawSort> sort;
        int clip;
        float alpha;
    };
    void Add(const Texture* texture, BlendMode blend, DrawSort sort, size_t indexBase, bool quad);
    Vec2 ToTarget(Vec2 p, Space space) const;
    int currentClip() const { return scopes_.empty() ? -1 : scopes_.back().clip; }

    Affine2 worldToTarget_, screenToTarget_;
    Vec2 targetSize_;
    std::vector<Item> items_;
    std::vector<TargetVertex> vertices_;
    std::vector<int> indices_;
    std::vector<PixelRect> clips_;
    std::vector<ScopeState> scopes_;
};

}  // namespace engine
