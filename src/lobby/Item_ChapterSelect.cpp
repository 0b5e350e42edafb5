/*
 * Draws one chapter card and sizes it by its distance from the carousel's centre: SetChapter fixes
 * the picture, tint and lock, while RedrawPosScale must be called again whenever the content
 * moves, since nothing here polls the offset.
 */
#include "lobby/Item_ChapterSelect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameResources.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "lobby/LobbyTypes.h"

void RegisterItem_ChapterSelect() {
    engine::TypeRegistry::Register<Item_ChapterSelect>("Item_ChapterSelect");
}

void Item_ChapterSelect::Serialize(engine::Archive& ar) {
    engine::Field(ar, "rectTransform", rectTransform);
    engine::Field(ar, "spImg", spImg);
    engine::Field(ar, "spLock", spLock);
}

void Item_ChapterSelect::SetChapter(int chapter, bool active) {
    chap = chapter;
    if (engine::Image* img = spImg.Get()) {
        img->SetSprite(
            GameResources::GetAtlasSprite(GameResources::Atlas_Chapter, "Icon_Stage_" + std::to_string(chapter)));
        img->color = active ? engine::Color{1, 1, 1, 1} : engine::Color{0.3f, 0.3f, 0.3f, 1};
        img->SetNativeSize();
    }
    if (spLock) spLock->gameObject()->SetActive(!active);
}

// Adding scrollY turns the card's local x into its distance from the centre at 750. With the
// default addScale and scrollY 0, x 960 gives 1.5 - 210/840 = 1.25 and x 1170 gives 1; scrolling
// to -420 brings that last card to 1.5.
float Item_ChapterSelect::ScaleAt(float x, float scrollY) const {
    return std::max(1.5f - std::fabs((x - 750.0f + scrollY) * addScale), 1.0f);
}

void Item_ChapterSelect::RedrawPosScale(float scrollY) {
    engine::GameObject* card = rectTransform ? rectTransform.Get() : gameObject();
    engine::Transform& t = card->transform();
    const float s = ScaleAt(t.localPosition().x, scrollY);
    t.SetLocalScale({s, s, 0});
}
