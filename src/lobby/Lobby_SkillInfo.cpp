/*
 * Shows six skill entries and sells level-ups that go to a randomly drawn skill. A click checks
 * the limits, takes the gold, draws the skill and records the level straight away; the roulette
 * that follows just reveals a result already decided in selectSkillOrder. While it runs,
 * isSelectAni_ is set and a touch block covers the screen, so each way of ending it must go
 * through EndSelectAni or start a new roulette. RedrawSkillUpCount keeps the price, button and
 * count in step with the number of level-ups bought.
 */
#include "lobby/Lobby_SkillInfo.h"

#include "core/BigInt.h"
#include "core/Format.h"
#include "core/GameUtil.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/Item_Skill.h"
#include "lobby/LobbyPopups.h"
#include "lobby/LobbyTypes.h"
#include "profile/UserData.h"
#include "services/Orvel_Log.h"

void RegisterLobby_SkillInfo() {
    engine::TypeRegistry::Register<Lobby_SkillInfo>("Lobby_SkillInfo")
        .Method("OnClick_Skill1_LevelUp", &Lobby_SkillInfo::OnClick_Skill1_LevelUp);
}

namespace {

constexpr float kVolume = 0.6f;
// Length of each blink step once the marker has reached the drawn skill.
constexpr float kBlinkWait = 0.08f;
// How long the marker rests on the drawn skill before the touch block is lifted.
constexpr float kRestWait = 1.0f;

const std::string& Local(std::string_view key) {
    return LocalizationManager::Instance().GetLocal(key);
}

void Toast(std::string_view key) {
    if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_Toast(Local(key));
}

void PlaySelect() {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFXSound("sfx_skill_select", kVolume);
}

}  // namespace

void Lobby_SkillInfo::Serialize(engine::Archive& ar) {
    engine::Field(ar, "pfItem_Skill", pfItem_Skill);
    engine::Field(ar, "btnSkill_1", btnSkill_1);
    engine::Field(ar, "btnSkill_2", btnSkill_2);
    engine::Field(ar, "objSkill_1", objSkill_1);
    engine::Field(ar, "objSkill_2", objSkill_2);
    engine::Field(ar, "layout_skill1", layout_skill1);
    engine::Field(ar, "btnSkill1_LevelUp", btnSkill1_LevelUp);
    engine::Field(ar, "lbSkill1_PriceTitle", lbSkill1_PriceTitle);
    engine::Field(ar, "lbSkill1_Price", lbSkill1_Price);
    engine::Field(ar, "lbSkill1_Count", lbSkill1_Count);
    engine::Field(ar, "spSkillSelect", spSkillSelect);
}

// Destroys and rebuilds the entries on each call, so they show the saved levels.
void Lobby_SkillInfo::SetInfo() {
    CreateList();
    RedrawSkillUpCount();
}

void Lobby_SkillInfo::ClearList() {
    for (const engine::Ref<Item_Skill>& entry : list_Skill)
        if (Item_Skill* item = entry.Get()) engine::GameObject::Destroy(item->gameObject());
    list_Skill.clear();
}

void Lobby_SkillInfo::CreateList() {
    ClearList();
    // Without a layout the entries go directly under this panel.
    engine::GameObject* parent = layout_skill1 ? layout_skill1->gameObject() : gameObject();
    for (int type = 1; type <= 6; ++type) {
        engine::GameObject* go = engine::Templates::Instantiate(pfItem_Skill, parent);
        Item_Skill* item = go ? go->GetComponent<Item_Skill>() : nullptr;
        if (!item) {
            engine::LogErrorOnce("Lobby_SkillInfo.Item", "Lobby_SkillInfo: no skill entry template at " + pfItem_Skill);
            if (go) engine::GameObject::Destroy(go);
            list_Skill.emplace_back();  // keeps type t at index t - 1
            continue;
        }
        item->SetInfo(type);
        list_Skill.emplace_back(item);
    }
    // Drawn above the entries.
    if (spSkillSelect) spSkillSelect->gameObject()->SetAsLastSibling();
}

void Lobby_SkillInfo::RemoveData() {
    ClearList();
}

// Skill numbers start at 1 and the list at 0. Skill 0, as PickSkillType gives for an empty list,
// and numbers past the end return null, as does an entry whose template failed.
Item_Skill* Lobby_SkillInfo::Entry(int skillIdx) const {
    const int i = skillIdx - 1;
    return i >= 0 && i < static_cast<int>(list_Skill.size()) ? list_Skill[static_cast<size_t>(i)].Get() : nullptr;
}

// The count of level-ups bought, n, selects row n + 1 as the next one on sale: after 4 purchases,
// row 5 supplies the price and the required player level.
void Lobby_SkillInfo::RedrawSkillUpCount() {
    const int n = UserData::Instance().SkillData().GetSkillData_1_Count();
    const int maxLevel = TableManager::Data_SkillLevel.GetMaxLevel();
    if (lbSkill1_Count) lbSkill1_Count->SetText(Format::Apply(Local("str_skill_upgrade_count"), n));
    engine::Text* title = lbSkill1_PriceTitle.Get();
    engine::Button* button = btnSkill1_LevelUp.Get();
    const TableInfo::SkillTree_LevelInfo* step =
        n < maxLevel ? TableManager::Data_SkillLevel.GetInfo(n + 1) : nullptr;
    if (step) {
        // The title sits higher while the price is shown and moves down to y 6 when the price is
        // hidden.
        if (title) title->transform().SetLocalPosition({0, 25, 0});
        if (lbSkill1_Price) {
            lbSkill1_Price->gameObject()->SetActive(true);
            lbSkill1_Price->SetText(GameUtil::ConvertNumberToShort(BigInt(step->GetPrice())));
        }
        const bool levelShort = UserData::Instance().GetLevel() < step->GetLimit_Level();
        // Only the player's level disables the button. Too little gold leaves it active, and the
        // click answers with a toast.
        if (button) button->SetInteractable(!levelShort);
        if (title)
            title->SetText(levelShort ? Format::Apply(Local("str_need_userlevel"), step->GetLimit_Level())
                                      : Local("str_levelup"));
        return;
    }
    // Every step bought (or a step missing from the table): nothing more to sell.
    if (button) button->SetInteractable(false);
    if (title) {
        title->transform().SetLocalPosition({0, 6, 0});
        title->SetText(Local("str_maxlevel"));
    }
    if (lbSkill1_Price) lbSkill1_Price->gameObject()->SetActive(false);
}

// Weighted choice: each skill owns a stretch of the number line as long as its ratio. With ratios
// 30, 50 and 20, r = 29.9 picks the first, r = 30 the second and r = 80 the third. The fallback to
// the last skill covers r equal to the total.
int Lobby_SkillInfo::PickSkillType(const std::vector<const TableInfo::SkillTree_TypeInfo*>& eligible, float r) {
    if (eligible.empty()) return 0;
    int sum = 0;
    for (const TableInfo::SkillTree_TypeInfo* type : eligible) {
        sum += type->GetRatio();
        if (r < static_cast<float>(sum)) return type->GetIdx();
    }
    return eligible.back()->GetIdx();
}

// Makes the roulette slow down. Hops 0 to 9 take 0.8 s together, hops 10 to 14 another 0.8 s, and
// later ones 0.24 s each.
float Lobby_SkillInfo::HopWait(int hop) {
    if (hop < 10) return 0.08f;
    if (hop < 15) return 0.16f;
    return 0.24f;
}

void Lobby_SkillInfo::OnClick_Skill1_LevelUp() {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFXSound("sfx_block", kVolume);
    UserData& user = UserData::Instance();
    UserSkillData& skills = user.SkillData();
    const int n = skills.GetSkillData_1_Count();
    // The button is disabled in this state, so the call ends without a toast.
    if (n >= TableManager::Data_SkillLevel.GetMaxLevel()) return;
    const TableInfo::SkillTree_LevelInfo* step = TableManager::Data_SkillLevel.GetInfo(n + 1);
    if (!step) return;
    // These checks all come before the payment, so a refused click costs nothing. Gold is tested
    // before the level, and that decides which toast appears when both are short.
    if (user.GetGoods(E_GOODS::GOLD) < step->GetPrice()) return Toast("str_toast_needgold");
    if (user.GetLevel() < step->GetLimit_Level()) return Toast("str_toast_needlevel");
    // The callback supplies the current level of each skill type, from which the table picks the
    // ones that can still rise.
    const auto eligible =
        TableManager::Data_SkillType.GetLevelUpList([&skills](int type) { return skills.GetSkillData_1(type); });
    if (eligible.empty()) return Toast("str_toast_skillmax");

    // Payment and skill record are written here, in one call, so the frame's commit holds both.
    user.AddGoods(E_GOODS::GOLD, -step->GetPrice());
    // Kept because the next draw overwrites selectSkillOrder, and a roulette cut short below still
    // owes its skill a redraw.
    const int previous = selectSkillOrder;
    // The total is taken over the eligible skills alone, so the shares of maxed skills fall to the
    // others in proportion to their ratios.
    int total = 0;
    for (const TableInfo::SkillTree_TypeInfo* type : eligible) total += type->GetRatio();
    selectSkillOrder = PickSkillType(eligible, engine::Random::Range(0.0f, static_cast<float>(total)));
    skills.AddSkillData_1(selectSkillOrder, 1, false);
    skills.AddSkillData_1_Count(1);

    if (isSelectAni_) {
        // A level-up while the last roulette runs (the touch block normally prevents it): show its level.
        selectAni_.Stop();
        if (Item_Skill* last = Entry(previous)) last->RedrawInfo();
    }
    if (isActiveAndEnabled()) {
        // The block goes up first, so a roulette that ends at once still takes it down.
        if (PopupManager* pm = PopupManager::Instance()) pm->ShowTouchBlock(true);
        selectAni_ = StartRoutine(StartSkillSelectAni());
    } else if (Item_Skill* drawn = Entry(selectSkillOrder)) {
        drawn->RedrawInfo();  // a hidden panel runs no roulette, and must not leave the block up
    }
    // Comes after the count was raised, so the button already offers the next step while the
    // roulette runs.
    RedrawSkillUpCount();
    Orvel_Log::LogEvent(Orvel_Log::key_skill_upgrade,
                        std::pair<std::string, std::string>("idx", std::to_string(user.GetLevel())));
}

// Hops the marker over random entries, lands on the drawn skill, blinks and rests, then ends
// itself. The lambdas capture select by reference, which works across the waits because it lives
// in the coroutine's frame.
engine::Routine Lobby_SkillInfo::StartSkillSelectAni() {
    isSelectAni_ = true;
    // Looked up again after every wait: nothing is held across frames.
    auto select = [this]() -> engine::GameObject* { return spSkillSelect ? spSkillSelect->gameObject() : nullptr; };
    auto show = [&select](bool on) {
        if (engine::GameObject* s = select()) s->SetActive(on);
    };
    auto standsOn = [&select](const Item_Skill* item) {
        engine::GameObject* s = select();
        // Exact comparison works because moveTo copies the entry's position to the marker
        // unchanged.
        return s && item && item->transform().localPosition() == s->transform().localPosition();
    };
    auto moveTo = [&select](const Item_Skill* item) {
        if (engine::GameObject* s = select()) s->transform().SetLocalPosition(item->transform().localPosition());
        PlaySelect();
    };
    show(true);
    for (int hop = 0; hop < kHops; ++hop) {
        // Never the entry it stands on: pick again until another one comes up.
        bool elsewhere = false;
        for (const engine::Ref<Item_Skill>& entry : list_Skill) elsewhere |= entry && !standsOn(entry.Get());
        // Without another entry to move to, the search below would loop forever. This happens when
        // the list is empty or its single entry already holds the marker.
        if (!elsewhere) break;
        Item_Skill* next = nullptr;
        while (!next) {
            Item_Skill* pick = list_Skill[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list_Skill.size())))].Get();
            // Entries whose template failed are empty references and are drawn again.
            if (pick && !standsOn(pick)) next = pick;
        }
        moveTo(next);
        co_await engine::WaitSeconds{HopWait(hop)};
    }
    // The landing skips the "not the same entry" rule, since the last hop may have stopped on the
    // drawn skill.
    if (Item_Skill* drawn = Entry(selectSkillOrder)) {
        drawn->RedrawInfo();  // the new level shows only now
        moveTo(drawn);
    }
    co_await engine::WaitSeconds{kBlinkWait};
    for (int blink = 0; blink < 5; ++blink) {
        // Off on steps 0, 2 and 4, on at 1 and 3; the marker is then switched on again for the
        // rest.
        show(blink % 2 == 1);
        co_await engine::WaitSeconds{kBlinkWait};
    }
    show(true);
    co_await engine::WaitSeconds{kRestWait};
    // Comes before the popup, which would otherwise open with the touch block still up.
    EndSelectAni();
    UserData& user = UserData::Instance();
    // Asks for a review after the first level-up, if the player has not given one. A roulette cut
    // short does not get here.
    if (user.SkillData().GetSkillData_1_Count() == 1 && !user.IsReview()) LobbyPopups::Get().ShowPopup_Review();
}

// Shared by the normal end and by OnDisable. It does not stop the routine, so OnDisable does that
// first.
void Lobby_SkillInfo::EndSelectAni() {
    isSelectAni_ = false;
    if (spSkillSelect) spSkillSelect->gameObject()->SetActive(false);
    if (PopupManager* pm = PopupManager::GetInstanceOrigin()) pm->ShowTouchBlock(false);
}

void Lobby_SkillInfo::OnDisable() {
    if (isSelectAni_) {
        // Cut short: the level is saved already, so show it, and never leave the screen blocked.
        selectAni_.Stop();
        if (Item_Skill* drawn = Entry(selectSkillOrder)) drawn->RedrawInfo();
        EndSelectAni();
    }
    // Also hides the marker when no roulette was running.
    if (spSkillSelect) spSkillSelect->gameObject()->SetActive(false);
}
