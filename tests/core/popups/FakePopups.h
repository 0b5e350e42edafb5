#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/PopupBase.h"
#include "core/RewardData.h"

// Stands in for the popups other subsystems build: it records which show operation ran, with what.
class FakePopup : public PopupBase {
  public:
    enum class E_UNLOCK { SHOP, EQUIP };

    std::vector<std::string> shows;
    std::vector<int> pages;
    std::vector<RewardData> rewards;
    std::function<void()> cb;

    void Show() { shows.push_back("show"); }
    void ShowPopup_Pause() { shows.push_back("pause"); }
    void ShowPopup_Cheat() { shows.push_back("cheat"); }
    void ShowPopup_Review() { shows.push_back("review"); }
    void ShowPopup_Clear() { shows.push_back("clear"); }
    void ShowPopup_Unlock_Chapter(int chapter) { shows.push_back("chapter " + std::to_string(chapter)); }
    void ShowPopup_Setting() { shows.push_back("setting"); }
    void ShowPopup_IntroCartoon() { shows.push_back("intro"); }
    void ShowPopup_Term(std::function<void()> accept) {
        shows.push_back("term");
        cb = std::move(accept);
    }
    void ShowPopup_Unlock(E_UNLOCK type) {
        shows.push_back(type == E_UNLOCK::SHOP ? "unlock shop" : "unlock equip");
    }
    void ShowPopup_LevelUp(int level, const RewardDatas&) {
        shows.push_back("levelup");
        pages.push_back(level);
    }
    void AddRewardDatas(int level, const RewardDatas&) { pages.push_back(level); }
    void ShowPopup_Reward(const std::vector<RewardData>& list) {
        shows.push_back("reward list");
        rewards = list;
    }
    void ShowPopup_Reward(const RewardDatas& datas) {
        shows.push_back("reward bundle");
        rewards.clear();
        for (const auto& r : datas.GetRewardDatas()) rewards.push_back(*r);
    }
};

// A class of its own, as the level-up popup is: other fakes are not it.
class FakeLevelUp : public FakePopup {};
class FakePause : public FakePopup {};

// Refuses its first close, as the settings popup does while its language panel is open.
class StubbornPopup : public FakePopup {
  public:
    int refusals = 1;
    void hidePopup() override {
        if (refusals-- > 0) return;
        PopupBase::hidePopup();
    }
};
