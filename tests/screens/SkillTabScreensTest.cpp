#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/TableManager.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "lobby/HudUI.h"
#include "lobby/Lobby.h"
#include "lobby/Lobby_SkillInfo.h"
#include "profile/UserData.h"
#include "support/ScreenCheck.h"

namespace {

using SkillTabScreensTest = testing_support::ScreensFixture;

// The skill tab at rest, in every state of its button, and in the middle of the roulette.
TEST_P(SkillTabScreensTest, SkillTab) {
    ASSERT_NO_FATAL_FAILURE(StartInLobby());
    UserData& user = UserData::Instance();
    user.SetLevel(3);
    user.SetExp(1);
    user.SetGoods(E_GOODS::GOLD, 98'765'432);
    UserSkillData& skills = user.SkillData();
    const std::vector<int> levels = {10, 3, 10, 0, 7, 10};
    for (int t = 1; t <= 6; ++t) skills.SetSkillData_1(t, levels[static_cast<size_t>(t - 1)], false);
    skills.SetSkillData_1_Count(40);
    auto* lobby = Find("Canvas/Lobby")->GetComponent<Lobby>();
    ASSERT_TRUE(lobby);
    lobby->InitLobby();  // the top bar and the tab icons as this profile has them
    TapPath("Canvas/Lobby/BottomBar/Btn_Skill");
    auto* tab = Find("Canvas/Lobby/Panels/Panel_Skill")->GetComponent<Lobby_SkillInfo>();
    ASSERT_TRUE(tab && tab->gameObject()->activeInHierarchy());
    const std::vector<std::string> parts = {"TopBar", "BottomBar", "Panels/Panel_Skill/Tabs",
                                            "Panels/Panel_Skill/Skill_1/Board",
                                            "Panels/Panel_Skill/Skill_1/Btn_LevelUp"};
    // A step that needs a higher player level, and its longest texts.
    Check("skill_tab_need_level", "Canvas/Lobby", parts);
    // Every count, price and button title of the level table, and the end of it.
    const int steps = TableManager::Data_SkillLevel.GetMaxLevel();
    Sweep("the button area", "Canvas/Lobby", static_cast<size_t>(steps + 1), [&](size_t n) {
        skills.SetSkillData_1_Count(static_cast<int>(n));
        user.SetLevel(n % 2 ? TableManager::Data_Level.GetMaxLevel() : 1);
        tab->RedrawSkillUpCount();
    });
    user.SetLevel(TableManager::Data_Level.GetMaxLevel());
    lobby->hudUI->RedrawLevel();
    skills.SetSkillData_1_Count(steps - 1);
    tab->SetInfo();
    Check("skill_tab", "Canvas/Lobby", parts);

    engine::Random::Seed(5);
    tab->OnClick_Skill1_LevelUp();
    ASSERT_TRUE(tab->IsSkillSelectAni());
    Check("skill_tab_roulette", "Canvas/Lobby", parts, 30);
    EXPECT_TRUE(tab->spSkillSelect->gameObject()->activeInHierarchy()) << "the highlight is on screen";
    Frames(300);
    ASSERT_FALSE(tab->IsSkillSelectAni());
    Check("skill_tab_max", "Canvas/Lobby", parts);
}

INSTANTIATE_TEST_SUITE_P(Looks, SkillTabScreensTest, ::testing::ValuesIn(testing_support::AllLooks()),
                         testing_support::LookName);

}  // namespace
