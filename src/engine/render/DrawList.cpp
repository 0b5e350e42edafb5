/*
 * Turns sprites, quads, meshes and lines into one shared pool of vertices and indices, plus a list
 * of items that each name a range of it. Sprites go through AddQuad and lines through AddMesh;
 * both convert points to target pixels and multiply in the scope's alpha as they append, then let
 * Add record the item. Begin therefore has to set the matrices before anything is added. Scopes
 * carry fully resolved state, so only the top of the stack is ever read. Sort reorders the items
 * alone and leaves the pools where they are.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Rounds to the nearest step instead of truncating: 0.5 gives 127.5, stored as 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

// A quarter turn that keeps the length: (1, 0) becomes (0, 1).
Vec2 Perp(Vec2 v) {
    return {-v.y, v.x};
}

}  // namespace

void DrawList::Begin(const Affine2& worldToTarget, const Affine2& screenToTarget, Vec2 targetSize) {
    worldToTarget_ = worldToTarget;
    screenToTarget_ = screenToTarget;
    targetSize_ = targetSize;
    items_.clear();
    vertices_.clear();
    indices_.clear();
    clips_.clear();
    scopes_.clear();
}

Vec2 DrawList::ToTarget(Vec2 p, Space space) const {
    return space == Space::World ? worldToTarget_.Apply(p) : screenToTarget_.Apply(p);
}

// Starts from the enclosing scope's clip and alpha product, so nested alphas of 0.5 and 0.5 store
// 0.25 and lookups need not walk the stack.
void DrawList::PushScope(const DrawScope& scope) {
    ScopeState s{std::nullopt, currentClip(), scopeAlpha() * scope.alpha};
    s.sort = scope.sort ? scope.sort : (scopes_.empty() ? std::nullopt : scopes_.back().sort);
    if (scope.clip) {
        // Screen rect (bottom-left origin) to target pixels, intersected with the enclosing clip.
        Vec2 a = screenToTarget_.Apply(scope.clip->min()), b = screenToTarget_.Apply(scope.clip->max());
        // Rounded outward so partly covered pixels stay inside: 10.3 to 20.2 becomes 10 to 21. The
        // min and max are needed because the mapping can flip an axis, which swaps the corners.
        int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))),
            x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
        int y0 = static_cast<int>(std::floor(std::min(a.y, b.y))),
            y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
        if (s.clip >= 0) {
            const PixelRect& o = clips_[s.clip];
            x0 = std::max(x0, o.x), y0 = std::max(y0, o.y);
            x1 = std::min(x1, o.x + o.w), y1 = std::min(y1, o.y + o.h);
        }
        // Clips that do not overlap give an empty rectangle, not a negative size: 0 to 10 within
        // 20 to 30 leaves x0 = 20, x1 = 10 and a width of 0.
        clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
        s.clip = static_cast<int>(clips_.size()) - 1;
    }
    scopes_.push_back(s);
}

// The clip rectangles stay in clips_ after their scope ends, since items already added refer to
// them by index.
void DrawList::PopScopesTo(size_t depth) {
    if (scopes_.size() > depth) scopes_.resize(depth);
}

DrawSort DrawList::scopeSort() const {
    if (!scopes_.empty() && scopes_.back().sort) return *scopes_.back().sort;
    return {SortingLayers::IndexOf("Default"), 0};
}

float DrawList::scopeAlpha() const {
    return scopes_.empty() ? 1.0f : scopes_.back().alpha;
}

// Must run after the item's indices are appended, because the count is whatever lies past
// `indexBase`. The sequence is the item's position at insertion, and the clip is the one in force
// now.
void DrawList::Add(const Texture* texture, BlendMode blend, DrawSort sort, size_t indexBase, bool quad) {
    items_.push_back({sort, static_cast<uint32_t>(items_.size()), texture, blend, currentClip(),
                      static_cast<uint32_t>(indexBase), static_cast<uint32_t>(indices_.size() - indexBase),
                      quad});
}

void DrawList::AddQuad(const Texture* texture, const Vec2 corners[4], Rect uv, Color color, DrawSort sort,
                       BlendMode blend, Space space) {
    const float alpha = scopeAlpha();
    // Tested before anything is appended, so a skipped quad leaves no stray vertices.
    if (color.a * alpha <= 0) return;
    // Follows the corner order, starting at the lower left; v grows downward, so the lower corners
    // take uv.y + uv.height.
    const Vec2 uvs[4] = {
        {uv.x, uv.y + uv.height}, {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}};
    const auto base = static_cast<uint32_t>(vertices_.size());
    const size_t indexBase = indices_.size();
    const uint8_t r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b), a = ToByte(color.a * alpha);
    for (int i = 0; i < 4; ++i) {
        Vec2 p = ToTarget(corners[i], space);
        vertices_.push_back({p.x, p.y, r, g, b, a, uvs[i].x, uvs[i].y});
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(static_cast<int>(base) + i);
    Add(texture, blend, sort, indexBase, true);
}

void DrawList::AddMesh(const Texture* texture, const std::vector<DrawVertex>& vertices,
                       const std::vector<int>& indices, DrawSort sort, BlendMode blend, Space space) {
    if (vertices.empty() || indices.size() < 3) return;
    const float alpha = scopeAlpha();
    const auto base = static_cast<uint32_t>(vertices_.size());
    const size_t indexBase = indices_.size();
    for (const DrawVertex& v : vertices) {
        Vec2 p = ToTarget(v.position, space);
        vertices_.push_back({p.x, p.y, ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b),
                             ToByte(v.color.a * alpha), v.uv.x, v.uv.y});
    }
    const int n = static_cast<int>(vertices.size());
    // One or two indices left over at the end are ignored.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] < 0 || indices[i] >= n || indices[i + 1] < 0 || indices[i + 1] >= n ||
            indices[i + 2] < 0 || indices[i + 2] >= n)
            continue;  // a bad triangle is dropped rather than read out of bounds
        for (size_t k = 0; k < 3; ++k) indices_.push_back(static_cast<int>(base) + indices[i + k]);
    }
    // With every triangle dropped, the vertices are taken back and no empty item is recorded.
    if (indices_.size() == indexBase) {
        vertices_.resize(base);
        return;
    }
    Add(texture, blend, sort, indexBase, false);
}

void DrawList::AddSprite(const Sprite* sprite, const std::vector<SpriteQuad>& quads, const Affine2& toWorld,
                         Color color, DrawSort sort, BlendMode blend, bool greyscale, Space space) {
    if (!sprite || !sprite->texture) return;
    const Texture* tex = greyscale ? sprite->texture->Greyscale() : sprite->texture;
    for (const SpriteQuad& q : quads) {
        const Vec2 c[4] = {toWorld.Apply(q.rect.min()), toWorld.Apply({q.rect.x, q.rect.y + q.rect.height}),
                           toWorld.Apply(q.rect.max()), toWorld.Apply({q.rect.x + q.rect.width, q.rect.y})};
        AddQuad(tex, c, q.uv, color, sort, blend, space);
    }
}

void DrawList::AddLine(const std::vector<Vec2>& points, const std::vector<float>& widths,
                       const std::vector<Color>& colors, DrawSort sort, Space space) {
    // Drop repeated points: they have no direction.
    std::vector<size_t> keep;
    // Compares with the last kept point, not the previous one, so a run of tiny steps still counts
    // once it adds up. The limit is a squared length, a distance of 1e-6. Positions are kept, not
    // points, so widths and colours still match their original entries.
    for (size_t i = 0; i < points.size(); ++i)
        if (keep.empty() || (points[i] - points[keep.back()]).LengthSq() > 1e-12f) keep.push_back(i);
    if (keep.size() < 2 || widths.empty() || colors.empty()) return;
    auto widthAt = [&](size_t i) { return widths[std::min(i, widths.size() - 1)]; };
    auto colorAt = [&](size_t i) { return colors[std::min(i, colors.size() - 1)]; };

    std::vector<DrawVertex> verts;
    std::vector<int> idx;
    verts.reserve(keep.size() * 2);
    for (size_t k = 0; k < keep.size(); ++k) {
        Vec2 p = points[keep[k]];
        // An end point has a zero direction on its open side, so its tangent is simply that of its
        // one segment.
        Vec2 dirIn = k > 0 ? (p - points[keep[k - 1]]).Normalized() : Vec2{};
        Vec2 dirOut = k + 1 < keep.size() ? (points[keep[k + 1]] - p).Normalized() : Vec2{};
        Vec2 tangent = (dirIn + dirOut).Normalized();
        // Opposite directions such as (1, 0) and (-1, 0) sum to zero, which would leave no normal
        // to offset along.
        if (tangent.LengthSq() == 0) tangent = dirOut.LengthSq() > 0 ? Perp(dirOut) : dirIn;  // a U-turn
        Vec2 normal = Perp(tangent);
        float half = widthAt(keep[k]) * 0.5f;
        // Miter join, limited so sharp turns do not spike.
        Vec2 ref = Perp(dirIn.LengthSq() > 0 ? dirIn : dirOut);
        float cosine = std::fabs(Vec2::Dot(normal, ref));
        // A right-angle turn has a cosine of about 0.71, so the offset grows to about 1.41 times
        // the half width. The floor of 0.5 caps it at twice the half width, reached at a 120
        // degree turn.
        float len = half / std::max(cosine, 0.5f);
        Color c = colorAt(keep[k]);
        verts.push_back({p + normal * len, c, {0, 0}});
        verts.push_back({p - normal * len, c, {0, 1}});
        if (k > 0) {
            // Point k owns vertices 2k and 2k + 1, so `a` is the previous point's first: for k = 1
            // the triangles are 0, 1, 2 and 1, 3, 2.
            int a = static_cast<int>(k * 2) - 2;
            idx.insert(idx.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    // Colours are passed unscaled because AddMesh applies the scope's alpha; doing it here too
    // would apply it twice.
    AddMesh(nullptr, verts, idx, sort, BlendMode::Alpha, space);
}

std::vector<SpriteQuad> DrawList::SpriteQuads(const Sprite& sprite, Rect rect, bool sliced, float borderScale,
                                              bool flipX, bool flipY) {
    std::vector<SpriteQuad> out;
    const float sw = static_cast<float>(sprite.w), sh = static_cast<float>(sprite.h);
    if (!sliced || !sprite.hasBorder()) {
        out.push_back({rect, sprite.UvOf({0, 0, sw, sh})});
    } else {
        const float l = sprite.border[0], b = sprite.border[1], r = sprite.border[2], t = sprite.border[3];
        float bl = l * borderScale, br = r * borderScale, bb = b * borderScale, bt = t * borderScale;
        // A rect smaller than its borders shrinks them in proportion.
        const float aw = std::fabs(rect.width), ah = std::fabs(rect.height);
        // Borders of 10 and 30 in a width of 20 give k = 0.5, so they become 5 and 15 and the
        // middle column has no width.
        if (bl + br > aw && bl + br > 0) {
            float k = aw / (bl + br);
            bl *= k, br *= k;
        }
        if (bb + bt > ah && bb + bt > 0) {
            float k = ah / (bb + bt);
            bb *= k, bt *= k;
        }
        const float xs[4] = {rect.x, rect.x + bl, rect.x + rect.width - br, rect.x + rect.width};
        const float ys[4] = {rect.y, rect.y + bb, rect.y + rect.height - bt, rect.y + rect.height};
        const float us[4] = {0, l, sw - r, sw};
        const float vs[4] = {0, b, sh - t, sh};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                Rect q{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                Rect p{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
                // Empty cells are left out, so a sliced sprite can give fewer than nine quads.
                if (q.width <= 0 || q.height <= 0 || p.width <= 0 || p.height <= 0) continue;
                out.push_back({q, sprite.UvOf(p)});
            }
    }
    for (SpriteQuad& q : out) {
        if (flipX) {
            // Mirrors the quad's place within the rect as well as its texture: in a rect from 0 to
            // 10, a quad at 0 of width 2 moves to 8. The negative uv width makes AddQuad's right
            // corners sample what was the left edge.
            q.rect.x = 2 * rect.x + rect.width - q.rect.x - q.rect.width;
            q.uv.x += q.uv.width, q.uv.width = -q.uv.width;
        }
        if (flipY) {
            q.rect.y = 2 * rect.y + rect.height - q.rect.y - q.rect.height;
            q.uv.y += q.uv.height, q.uv.height = -q.uv.height;
        }
    }
    return out;
}

void DrawList::Sort() {
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.sort.layer != b.sort.layer) return a.sort.layer < b.sort.layer;
        if (a.sort.order != b.sort.order) return a.sort.order < b.sort.order;
        // Makes the order total, so std::sort, which is not stable, still keeps insertion order
        // for equal keys.
        return a.sequence < b.sequence;
    });
}

}  // namespace engine
