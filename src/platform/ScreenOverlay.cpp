/*
 * Builds and owns a top-level canvas object and supplies the static helpers that fill it with
 * panels, labels and buttons. A presenter calls Root whenever it needs the canvas, adds its
 * content when told that the canvas is new, and composes that content from Stretched, Placed,
 * Fill, Label and TextButton. The canvas is held through a Ref, so its loss is noticed on the next
 * Root call and a replacement is made with the same name and sorting order.
 */
#include "platform/ScreenOverlay.h"

#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace platform {

ScreenOverlay::ScreenOverlay(std::string name, int sortingOrder)
    : name_(std::move(name)), sortingOrder_(sortingOrder) {}

ScreenOverlay::~ScreenOverlay() {
    // Its buttons call into the presenter that owns this overlay.
    if (engine::GameObject* root = root_.Get()) {
        // Switching it off comes first, so the buttons stop taking taps whatever the moment at
        // which Destroy really frees the object.
        root->SetActive(false);
        engine::GameObject::Destroy(root);
    }
}

engine::GameObject* ScreenOverlay::Root(bool& built) {
    built = false;
    // A root already marked for destruction can still be reached through the Ref, so it counts as
    // missing; content added to it would vanish with it.
    if (engine::GameObject* root = root_.Get(); root && !root->isDestroying()) return root;
    engine::GameObject* root = engine::GameObject::Create(name_);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder_;
    engine::Scene::DontDestroyOnLoad(root);
    root_ = root;
    // Children are not carried over from an earlier root, so a caller that ignores this flag would
    // show an empty canvas.
    built = true;
    return root;
}

engine::GameObject* ScreenOverlay::Stretched(engine::GameObject* parent, std::string name) {
    engine::GameObject* o = engine::GameObject::Create(std::move(name), parent);
    // With the anchors on opposite corners, the size delta is the difference from the parent's
    // size, so zero keeps the child equal to the parent even when that is resized.
    o->transform().SetAnchors({0, 0}, {1, 1});
    o->transform().SetSizeDelta({0, 0});
    return o;
}

engine::GameObject* ScreenOverlay::Placed(engine::GameObject* parent, std::string name, engine::Vec2 anchor,
                                          engine::Vec2 offset, engine::Vec2 size) {
    engine::GameObject* o = engine::GameObject::Create(std::move(name), parent);
    // Both anchors on one point make the size delta the child's own size, independent of the
    // parent's.
    o->transform().SetAnchors(anchor, anchor);
    o->transform().SetAnchoredPosition(offset);
    o->transform().SetSizeDelta(size);
    return o;
}

engine::Image* ScreenOverlay::Fill(engine::GameObject* object, std::string_view sprite, engine::Color color) {
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    // An empty name skips the lookup, and a name that is not found ends the same way: the image
    // keeps its colour and has no sprite.
    if (const engine::Sprite* s = sprite.empty() ? nullptr : engine::SpriteLibrary::Find(sprite)) {
        image->sprite = s;
        image->type = s->hasBorder() ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
    }
    return image;
}

engine::Text* ScreenOverlay::Label(engine::GameObject* object, std::string text, int size,
                                   engine::Color color, bool bold) {
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->style().bold = bold;
    label->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    label->color = color;
    return label;
}

engine::Button* ScreenOverlay::TextButton(engine::GameObject* parent, std::string name, engine::Vec2 anchor,
                                          engine::Vec2 offset, engine::Vec2 size, std::string_view sprite,
                                          std::string label, std::function<void()> onClick) {
    engine::GameObject* o = Placed(parent, std::move(name), anchor, offset, size);
    Fill(o, sprite, engine::Color::White());
    auto* button = o->AddComponent<engine::Button>();
    button->AddListener(std::move(onClick));
    // The label gets a child object of its own because the button's object already carries the
    // background image; stretching the child keeps the text centred on the button.
    engine::Text* text = Label(Stretched(o, "Text"), std::move(label), 34, engine::Color::White(), true);
    text->SetOutline(2, engine::Color{0, 0, 0, 0.45f});
    return button;
}

}  // namespace platform
