#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}
class Chapter_Pack;

// The chapter packs: one card at a time with paging arrows; a chapter up to one past the best cleared is
// listed while its pack flag is unset. With nothing listed the group hides itself.
class Group_ChapterPack : public engine::Component {
  public:
    static constexpr float kPackY = -225;
    static constexpr float kSlide = 900;
    static constexpr float kSlideSeconds = 0.4f;

    engine::Ref<Chapter_Pack> pack;
    engine::Ref<Chapter_Pack> nextPack;
    engine::Ref<engine::Button> btn_L;
    engine::Ref<engine::Button> btn_R;
    int selectPack = 0;
    int maxChapter = 0;
    int nowChapter = 0;
    int minChapter = 0;

    // Lists the packs and shows the first listed from `chap` up (from 1 when `chap` is 0).
    void SetInfo(int chap);
    // "L" or "R": slides to the next listed pack on that side.
    void OnClick_RL(const std::string& key);

    // Chapter `c` has a listed pack for the profile as it is.
    static bool IsListed(int c);

    void Serialize(engine::Archive& ar) override;

  private:
    void RedrawArrows();
};
