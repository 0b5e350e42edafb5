/*
 * Tests how a draw scope's clip, alpha and sort key act on everything below the object that pushes
 * it. ScopePusher hands its scope to the draw list, and sprites or quads on child objects are then
 * drawn under it. Most checks run a frame and read back pixels; changing a scope or a parent and
 * running another frame shows that the result is worked out anew.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderable.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using render_test::Px;
using render_test::RenderFixture;

namespace {

constexpr Px kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0};

// What a mask, canvas group or canvas does: pushes a scope for its subtree.
struct ScopePusher : Renderable {
    // Read again on each Draw, so a test can change it between frames.
    DrawScope scope;
    // There is no matching pop here: the scope ends with the object's subtree, which the clip test
    // checks with a square drawn after it.
    void Draw(DrawList& list) override { list.PushScope(scope); }
};

// A widget-like quad in the scope's sort key.
struct ScopedQuad : Renderable {
    Color color = Color(0, 1, 0);
    void Draw(DrawList& list) override {
        const Vec2 c[4] = {{-0.4f, -0.4f}, {-0.4f, 0.4f}, {0.4f, 0.4f}, {0.4f, -0.4f}};
        // The sort key comes from the enclosing scope, so the same quad moves in front or behind
        // when it gets another parent.
        list.AddQuad(nullptr, c, {0, 0, 1, 1}, color, list.scopeSort());
    }
};

class DrawScopeTest : public RenderFixture {
  protected:
    // A null parent puts the square at the root, outside any scope. The position is set after
    // parenting and is a world position.
    SpriteRenderer* Square(GameObject* parent, Vec2 pos, Color tint) {
        auto* go = GameObject::Create("sq", parent);
        go->transform().SetPosition({pos.x, pos.y, 0});
        go->transform().SetLocalScale({10, 10, 1});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = SpriteLibrary::Get("white");
        r->color = tint;
        return r;
    }
};

TEST_F(DrawScopeTest, ClipCoversTheSubtreeOnlyAndNestedClipsIntersect) {
    MakeView(200, 200);
    auto* mask = GameObject::Create("mask")->AddComponent<ScopePusher>();
    // Clips are in screen pixels with y counted up from the bottom, as the top half below shows.
    mask->scope.clip = Rect{100, 0, 100, 200};  // the right half of the screen
    Square(mask->gameObject(), {0, 0}, Color::Red());
    auto* inner = GameObject::Create("inner", mask->gameObject())->AddComponent<ScopePusher>();
    inner->scope.clip = Rect{0, 100, 200, 100};  // the top half: with the outer, the top-right quarter
    Square(inner->gameObject(), {0, 0.5f}, Color(0, 1, 0));
    Square(nullptr, {0, -0.6f}, Color::Red());  // after the mask's subtree: not clipped
    Runtime::Frame(1.0 / 60);
    EXPECT_EQ(PixelAtWorld({0.2f, 0}), kRed);
    EXPECT_EQ(PixelAtWorld({-0.2f, 0}), kBlack);
    EXPECT_EQ(PixelAtWorld({0.2f, 0.6f}), kGreen);
    // The inner clip alone spans the full width, so black here shows that it narrows the outer
    // clip and does not replace it.
    EXPECT_EQ(PixelAtWorld({-0.2f, 0.6f}), kBlack);
    EXPECT_EQ(PixelAtWorld({-0.2f, -0.6f}), kRed);

    // The inner clip ends at x 50 and the outer one starts at 100, so they share nothing. An empty
    // result must hide the square, not count as having no clip.
    inner->scope.clip = Rect{0, 0, 50, 50};  // outside the outer clip: nothing of the inner draws
    Runtime::Frame(1.0 / 60);
    EXPECT_EQ(PixelAtWorld({0.2f, 0.6f}), kBlack);
    EXPECT_EQ(PixelAtWorld({0.2f, 0}), kRed);
}

TEST_F(DrawScopeTest, AlphaMultipliesDownTheTree) {
    MakeView(200, 200);
    auto* group = GameObject::Create("group")->AddComponent<ScopePusher>();
    group->scope.alpha = 0.5f;
    auto* nested = GameObject::Create("nested", group->gameObject())->AddComponent<ScopePusher>();
    nested->scope.alpha = 0.5f;
    Square(group->gameObject(), {-0.5f, 0}, Color::Red());
    Square(nested->gameObject(), {0.5f, 0}, Color::Red());
    Runtime::Frame(1.0 / 60);
    // Over black, half of 255 is about 128; the nested square gets 0.5 * 0.5 = 0.25, about 64. The
    // tolerance of 2 allows for rounding.
    EXPECT_NEAR(PixelAtWorld({-0.5f, 0}).r, 128, 2);
    EXPECT_NEAR(PixelAtWorld({0.5f, 0}).r, 64, 2);
    group->scope.alpha = 0;
    Runtime::Frame(1.0 / 60);
    // At alpha 0 the squares are left out of the draw altogether, the nested one too, since 0 *
    // 0.5 is 0.
    EXPECT_EQ(renderer->lastItemCount(), 0);
}

TEST_F(DrawScopeTest, ScopeSortPlacesAWholeSubtree) {
    MakeView(200, 200);
    SpriteRenderer* effect = Square(nullptr, {0, 0}, Color::Red());
    effect->SetSortingLayerName("Effect");
    effect->SetSortingOrder(1000);
    // Earlier in the tree, but its canvas sorts on "UI".
    auto* canvas = GameObject::Create("canvas")->AddComponent<ScopePusher>();
    // Order 0 on "UI" must still beat order 1000 on "Effect": the layer is compared before the
    // order.
    canvas->scope.sort = DrawSort{SortingLayers::IndexOf("UI"), 0};
    // Tree order alone would now draw the canvas first, under the effect, so only the scope's sort
    // can bring it on top.
    canvas->gameObject()->SetAsFirstSibling();
    auto* widget = GameObject::Create("w", canvas->gameObject())->AddComponent<ScopedQuad>();
    Runtime::Frame(1.0 / 60);
    EXPECT_EQ(PixelAtWorld({0, 0}), kGreen);
    // Outside any scope, widgets sort as "Default": under the effect.
    widget->gameObject()->SetParent(nullptr);
    Runtime::Frame(1.0 / 60);
    EXPECT_EQ(PixelAtWorld({0, 0}), kRed);
}

TEST_F(DrawScopeTest, BadMeshIndicesAreDroppedNotRead) {
    MakeView(200, 200);
    struct BadMesh : Renderable {
        void Draw(DrawList& list) override {
            std::vector<DrawVertex> v = {
                {{-1, -1}, Color::White(), {}}, {{0, 1}, Color::White(), {}}, {{1, -1}, Color::White(), {}}};
            // Taken in threes, the indices are (0, 1, 7), (-1, 0, 1), (0, 1, 2) and a lone 5. With
            // 3 vertices only 0 to 2 are valid, so the third triangle alone remains; the first two
            // have an index out of range and the 5 completes no triangle.
            list.AddMesh(nullptr, v, {0, 1, 7, -1, 0, 1, 0, 1, 2, 5}, list.scopeSort());
        }
    };
    GameObject::Create("mesh")->AddComponent<BadMesh>();
    Runtime::Frame(1.0 / 60);
    EXPECT_EQ(renderer->lastItemCount(), 1);  // the one good triangle
    // The point lies inside the remaining triangle, so it was drawn and not dropped along with the
    // bad ones.
    EXPECT_EQ(PixelAtWorld({0, -0.5f}), (Px{255, 255, 255}));
}

}  // namespace
