/*
 * Shows one chapter pack at a time and pages through the listed ones with two arrows. SetInfo()
 * works out the first and last listed chapter and the one to show, and hides the whole group if it
 * finds none; OnClick_RL() depends on those values. Two cards make the slide: pack holds the
 * current chapter, while nextPack plays the outgoing one.
 */
#include "lobby/Group_ChapterPack.h"

#include <algorithm>

#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "lobby/Chapter_Pack.h"
#include "lobby/LobbyTypes.h"
#include "profile/UserData.h"

void RegisterGroup_ChapterPack() {
    engine::TypeRegistry::Register<Group_ChapterPack>("Group_ChapterPack")
        .Method("OnClick_RL", &Group_ChapterPack::OnClick_RL);
}

void Group_ChapterPack::Serialize(engine::Archive& ar) {
    engine::Field(ar, "pack", pack);
    engine::Field(ar, "nextPack", nextPack);
    engine::Field(ar, "btn_L", btn_L);
    engine::Field(ar, "btn_R", btn_R);
}

namespace {

int LastListable() {
    // One chapter beyond the highest reached, capped at the table's end: with 5 reached it is 6,
    // or 5 if the table stops there.
    return std::min(UserData::Instance().GetMaxChapter() + 1, TableManager::Data_Chapter.GetMaxChapter());
}

void Place(Chapter_Pack* card, int chapter, float x) {
    if (!card) return;
    // A slide still running would go on moving the card after it has been placed.
    engine::TweenManager::KillTarget(card->transform());
    card->SetInfo(chapter);
    card->transform().SetAnchoredPosition({x, Group_ChapterPack::kPackY});
}

}  // namespace

bool Group_ChapterPack::IsListed(int c) {
    return c >= 1 && c <= LastListable() && !UserData::Instance().ShopData().IsChapterPack(c);
}

void Group_ChapterPack::SetInfo(int chap) {
    minChapter = 0;
    maxChapter = 0;
    nowChapter = 0;
    const int last = LastListable();
    // The first hit sets the minimum and each later one raises the maximum. Chapters between the
    // two may be unlisted, so paging has to test each one.
    for (int c = 1; c <= last; ++c) {
        if (!IsListed(c)) continue;
        if (minChapter == 0) minChapter = c;
        maxChapter = c;
    }
    // Takes the first listed chapter from chap on: if 3 is unlisted and 4 is listed, asking for 3
    // shows 4. With nothing listed maxChapter is 0 and the loop does not run.
    for (int c = std::max(chap, 1); c <= maxChapter; ++c)
        if (IsListed(c)) {
            nowChapter = c;
            break;
        }
    if (nowChapter == 0) {
        gameObject()->SetActive(false);
        return;
    }
    RedrawArrows();
    // Needed because an earlier call may have hidden the group.
    gameObject()->SetActive(true);
    Place(pack.Get(), nowChapter, 0);
    Place(nextPack.Get(), nowChapter, 0);
    // The second card stays hidden until a slide needs it.
    if (nextPack) nextPack->gameObject()->SetActive(false);
}

void Group_ChapterPack::RedrawArrows() {
    // Both limits are listed chapters, so an arrow shown after SetInfo() has a pack to lead to.
    if (btn_L) btn_L->gameObject()->SetActive(minChapter < nowChapter);
    if (btn_R) btn_R->gameObject()->SetActive(nowChapter < maxChapter);
}

void Group_ChapterPack::OnClick_RL(const std::string& key) {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFXSound("sfx_block", 0.6f);
    int found = 0;
    float offset = 0;
    if (key == "L" && minChapter < nowChapter) {
        // The sign gives the side the new card enters from: for "L" it starts at -kSlide and the
        // old card leaves towards +kSlide.
        offset = -kSlide;
        for (int c = nowChapter - 1; c >= minChapter; --c)
            if (IsListed(c)) {
                found = c;
                break;
            }
    } else if (key == "R" && nowChapter < maxChapter) {
        offset = kSlide;
        for (int c = nowChapter + 1; c <= maxChapter; ++c)
            if (IsListed(c)) {
                found = c;
                break;
            }
    }
    // Still 0 for an unknown key, at either end of the range, or when no listed chapter remains
    // that way.
    if (found == 0) return;
    if (Chapter_Pack* old = nextPack.Get()) {
        // Has to come before nowChapter changes, since this card repeats the outgoing chapter at
        // the centre and then slides away.
        Place(old, nowChapter, 0);
        old->gameObject()->SetActive(true);
        engine::TransformTween::MoveAnchoredX(old->transform(), -offset, kSlideSeconds);
    }
    nowChapter = found;
    if (Chapter_Pack* now = pack.Get()) {
        // Placing also ends an unfinished slide, so a quick second tap starts again from the full
        // offset.
        Place(now, nowChapter, offset);
        engine::TransformTween::MoveAnchoredX(now->transform(), 0, kSlideSeconds);
    }
    RedrawArrows();
}
