// The development tools exist only in development builds.
#ifdef PEG_DEV_TOOLS

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PopupManager.h"
#include "engine/Random.h"
#include "engine/input/Input.h"
#include "popups/Popup_Cheat.h"
#include "support/ScreenCheck.h"
#include "tools/Movie_Scene.h"

namespace {

using namespace testing_support;

// The cheat panel over the real lobby, in one language on one screen size.
class CheatPanelScreensTest : public ScreensFixture {};

TEST_P(CheatPanelScreensTest, Panel) {
    StartInLobby();
    pm->HideAllPopup();
    Frames(40);
    engine::Input::Instance().InjectKey(engine::Key::C);
    Frames(2);
    ASSERT_TRUE(pm->FindPopup<Popup_Cheat>());
    Check("cheat_panel", "Popup_Cheat",
          {"Panel", "Panel/Goods", "Panel/Equip", "Panel/Time", "Panel/UserID", "Panel/Btn_Close"});
}

INSTANTIATE_TEST_SUITE_P(Looks, CheatPanelScreensTest, ::testing::ValuesIn(AllLooks()), LookName);

// The showcase with monsters on stage and each spell mid-cast; its labels are the same in every language.
class ShowcaseScreensTest : public ScreensFixture {
  protected:
    void Start() {
        engine::Random::Seed(5);
        std::string error;
        ASSERT_TRUE(engine::Scene::Load("Movie_Scene", &error)) << error;
        Frames(2);
        movie = Find("Movie_Scene")->GetComponent<Movie_Scene>();
        ASSERT_TRUE(movie);
        for (int idx : {101, 102, 103, 107, 108}) movie->CreateMonster(idx);
    }
    Movie_Scene* movie = nullptr;
};

TEST_P(ShowcaseScreensTest, EachSpell) {
    Start();
    const std::vector<std::string> panels = {"Panel_Buttons"};
    Check("showcase", "Canvas", panels, 10);
    struct Spell {
        const char* key;
        int midFrames;  // into the cast: meteors falling, bolts and drops on the stage
    };
    for (const Spell& s : {Spell{"METEOR", 80}, Spell{"LIGHTNING", 25}, Spell{"BLIZZARD", 25}}) {
        movie->OnClick_Player(s.key);
        Check(std::string("showcase_") + s.key, "Canvas", panels, s.midFrames);
        Frames(240);
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, ShowcaseScreensTest,
                         ::testing::Values(Look{"en", 750, 1334}, Look{"en", 450, 800}), LookName);

}  // namespace

#endif
