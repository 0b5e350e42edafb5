/*
 * A developer panel, compiled only with PEG_DEV_TOOLS, that edits goods, equipment, the game clock
 * and a stored user id. ShowPopup_Cheat finds the fields and buttons of each section by path below
 * objPopup and attaches the handlers. The three add handlers read their fields through ReadNumber
 * and return before any change if one does not parse. Update keeps the displayed clock current.
 */
#include "popups/Popup_Cheat.h"

#include "popups/PopupsTypes.h"

#ifdef PEG_DEV_TOOLS

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/Lobby.h"
#include "lobby/Lobby_InvenInfo.h"
#include "popups/Popup_Reward.h"
#include "profile/GameManager.h"
#include "profile/ProfileServices.h"
#include "profile/UserData.h"
#include "services/Orvel_SignIn.h"

void RegisterPopup_Cheat() {
    engine::TypeRegistry::Register<Popup_Cheat>("Popup_Cheat");
}

namespace {

constexpr int kGoodsType = static_cast<int>(E_REWARD::GOODS);
constexpr int kScrollType = static_cast<int>(E_REWARD::SCROLL);
// With this index OnGoodsAdd draws random scrolls instead of granting the index itself.
constexpr int kRandomScroll = 99;

void PlayClick() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySFXSound("sfx_block", 0.6f, false, 0);
}

// Saturates instead of wrapping: 3000000000 becomes 2147483647.
int ClampToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

void Popup_Cheat::Serialize(engine::Archive& ar) {
    engine::Field(ar, "objPopup", objPopup);
    engine::Field(ar, "lbTime", lbTime);
    engine::Field(ar, "field_Type", field_Type);
    engine::Field(ar, "field_Idx", field_Idx);
    engine::Field(ar, "field_Value", field_Value);
    engine::Field(ar, "btn_Gem", btn_Gem);
    engine::Field(ar, "btn_Gold", btn_Gold);
    engine::Field(ar, "btn_Energy", btn_Energy);
    engine::Field(ar, "btn_Scroll", btn_Scroll);
    engine::Field(ar, "btn_sliverKey", btn_sliverKey);
    engine::Field(ar, "btn_goldKey", btn_goldKey);
    engine::Field(ar, "btn_Add", btn_Add);
    engine::Field(ar, "btn_Zero", btn_Zero);
    engine::Field(ar, "timer", timer);
}

// A missing field or blank text counts as 0, while nullopt means text that is not an int. Callers
// have to test the optional itself, since 0 is a valid entry.
std::optional<int> Popup_Cheat::ReadNumber(const engine::InputField* field, const std::string& what) {
    if (!field) return 0;
    const std::string& text = field->text();
    // Trimming moves only the view, so the error below can still quote the text as typed. Spaces
    // are dropped at the ends alone: " 12 " is read as 12, but "1 2" is refused.
    std::string_view s = text;
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (s.empty()) return 0;
    // std::from_chars accepts a leading minus but not a plus.
    if (s.front() == '+') s.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Both tests are needed. "12a" parses as 12 without an error but stops before the end, and
    // 3000000000 reaches the end but is out of range.
    if (ec != std::errc() || end != s.data() + s.size()) {
        engine::LogError("Cheat: " + what + " '" + text + "' is not a whole number; nothing changed");
        return std::nullopt;
    }
    return value;
}

engine::GameObject* Popup_Cheat::Section(const std::string& name) const {
    engine::GameObject* content = objPopup.Get();
    return content ? content->FindPath(name) : nullptr;
}

engine::InputField* Popup_Cheat::SectionField(const std::string& section, const std::string& name) const {
    // Joins the two names into one path, such as "Goods/InputField_Type". A section or child that
    // is not found gives null, which ReadNumber and Bind accept.
    engine::GameObject* o = Section(section + "/" + name);
    return o ? o->GetComponent<engine::InputField>() : nullptr;
}

engine::Button* Popup_Cheat::SectionButton(const std::string& section, const std::string& name) const {
    engine::GameObject* o = Section(section + "/" + name);
    return o ? o->GetComponent<engine::Button>() : nullptr;
}

void Popup_Cheat::Bind(engine::Button* button, void (Popup_Cheat::*handler)()) {
    if (!button) return;
    // The panel binds again each time it is shown; without this, one press would run the handler
    // several times.
    button->RemoveAllListeners();
    engine::Ref<Popup_Cheat> self(this);
    button->AddListener([self, handler] {
        // The listener belongs to the button, so it checks that the popup still exists and is not
        // closing before it uses it.
        Popup_Cheat* p = self.Get();
        if (!p || p->isClosing()) return;
        PlayClick();
        (p->*handler)();
    });
}

void Popup_Cheat::ShowPopup_Cheat() {
    InitGoodsData();
    InitEquipData();
    InitTimeData();
    InitUserIDData();
    timer = 0;
    // Draws the clock at once instead of leaving it blank or stale for the first second.
    RedrawTime();
}

void Popup_Cheat::Update() {
    timer += engine::Time::deltaTime();
    if (timer >= 1.0f) {
        // The part beyond one second is dropped. That cannot make the clock drift, because
        // RedrawTime reads the game time afresh.
        timer = 0;
        RedrawTime();
    }
}

void Popup_Cheat::RedrawTime() {
    if (lbTime) lbTime->SetText(UserData::Instance().GetGameTime().ToText());
}

// ---- goods

void Popup_Cheat::InitGoodsData() {
    const std::string s = "Goods";
    field_Type = SectionField(s, "InputField_Type");
    field_Idx = SectionField(s, "InputField_Idx");
    field_Value = SectionField(s, "InputField_Value");
    btn_Gem = SectionButton(s, "Button_Gem");
    btn_Gold = SectionButton(s, "Button_Gold");
    btn_Energy = SectionButton(s, "Button_Energy");
    btn_Scroll = SectionButton(s, "Button_Scroll");
    btn_sliverKey = SectionButton(s, "Button_SilverKey");
    btn_goldKey = SectionButton(s, "Button_GoldKey");
    btn_Add = SectionButton(s, "Button_Add");
    btn_Zero = SectionButton(s, "Button_Zero");
    struct Preset {
        engine::Button* button;
        int type;
        // Empty means the preset leaves the index field alone, as the scroll button does.
        std::optional<int> idx;
    };
    const Preset presets[] = {
        {btn_Gem.Get(), kGoodsType, static_cast<int>(E_GOODS::GEM)},
        {btn_Gold.Get(), kGoodsType, static_cast<int>(E_GOODS::GOLD)},
        {btn_Energy.Get(), kGoodsType, static_cast<int>(E_GOODS::ENERGY)},
        {btn_sliverKey.Get(), kGoodsType, static_cast<int>(E_GOODS::SILVER_KEY)},
        {btn_goldKey.Get(), kGoodsType, static_cast<int>(E_GOODS::GOLD_KEY)},
        {btn_Scroll.Get(), kScrollType, std::nullopt},
    };
    engine::Ref<Popup_Cheat> self(this);
    for (const Preset& p : presets) {
        if (!p.button) continue;
        p.button->RemoveAllListeners();
        // type and idx are copied into the listener because presets is a local array that is gone
        // when the button is pressed. Bind does not fit here, as its handlers take no arguments.
        p.button->AddListener([self, type = p.type, idx = p.idx] {
            if (Popup_Cheat* c = self.Get(); c && !c->isClosing()) {
                PlayClick();
                c->SetPreset(type, idx);
            }
        });
    }
    Bind(btn_Add.Get(), &Popup_Cheat::OnGoodsAdd);
    Bind(btn_Zero.Get(), &Popup_Cheat::OnGoodsZero);
}

// Only fills in the text fields; nothing is granted until the add button is pressed.
void Popup_Cheat::SetPreset(int type, std::optional<int> idx) {
    if (field_Type) field_Type->SetText(std::to_string(type));
    if (idx && field_Idx) field_Idx->SetText(std::to_string(*idx));
}

void Popup_Cheat::OnGoodsAdd() {
    const auto type = ReadNumber(field_Type.Get(), "type");
    const auto idx = ReadNumber(field_Idx.Get(), "index");
    const auto value = ReadNumber(field_Value.Get(), "value");
    if (!type || !idx || !value) return;
    UserData& user = UserData::Instance();
    if (*type == kScrollType && *idx == kRandomScroll) {
        // Limits the draw to kMaxCount; a negative or blank value becomes 0 and ends here.
        const int count = std::clamp(*value, 0, kMaxCount);
        if (count == 0) return;
        // The same drawn list is granted and shown, so the reward popup matches what was added.
        RewardDatas scrolls = GameManager::GetScrollRandom(*type, *idx, count);
        user.SetReward(scrolls);
        if (PopupManager* pm = PopupManager::Instance()) pm->ShowPopup_Reward(scrolls);
        return;
    }
    int amount = *value;
    // Taking away stops at none left.
    if (amount < 0) {
        // Stays 0 for a type or index not handled below, so taking away from one of those does
        // nothing.
        int64_t held = 0;
        // The range is checked before the cast, so a typed number outside it never reaches
        // GetGoods.
        if (*type == kGoodsType && *idx >= 0 && *idx <= static_cast<int>(E_GOODS::GOLD_KEY))
            held = user.GetGoods(static_cast<E_GOODS>(*idx));
        else if (*type == kScrollType)
            held = user.EquipData().GetScroll(*idx);
        else if (*type == static_cast<int>(E_REWARD::EXP))
            held = user.GetExp();
        // Holding 30 and entering -50 gives max(-50, -30) = -30, which leaves none. The 64-bit
        // type keeps the negation of held from overflowing an int.
        amount = ClampToInt(std::max<int64_t>(amount, -held));
        if (amount == 0) return;
    }
    user.SetReward(*type, *idx, amount, 1);
}

void Popup_Cheat::OnGoodsZero() {
    const auto type = ReadNumber(field_Type.Get(), "type");
    const auto idx = ReadNumber(field_Idx.Get(), "index");
    if (!type || !idx) return;
    UserData& user = UserData::Instance();
    // Scrolls take any index, goods only those from GEM through ENERGY; anything else is ignored
    // without a message.
    if (*type == kScrollType) {
        user.EquipData().SetScroll(*idx, 0);
    } else if (*type == kGoodsType && *idx >= static_cast<int>(E_GOODS::GEM) &&
               *idx <= static_cast<int>(E_GOODS::ENERGY)) {
        user.SetGoods(static_cast<E_GOODS>(*idx), 0, true);
    }
}

// ---- equipment

void Popup_Cheat::InitEquipData() {
    Bind(SectionButton("Equip", "Button_Add"), &Popup_Cheat::OnEquipAdd);
}

void Popup_Cheat::OnEquipAdd() {
    const std::string s = "Equip";
    const auto idx = ReadNumber(SectionField(s, "InputField_Idx"), "equipment index");
    const auto grade = ReadNumber(SectionField(s, "InputField_Grade"), "grade");
    const auto level = ReadNumber(SectionField(s, "InputField_Level"), "level");
    const auto count = ReadNumber(SectionField(s, "InputField_Value"), "count");
    if (!idx || !grade || !level || !count) return;
    // The index must be in the equipment table before it goes into the inventory; an unknown one
    // is only logged.
    if (TableManager::Data_Equipment.GetInfo(*idx)) {
        const int n = std::clamp(*count, 0, kMaxCount);
        UserEquipData& equip = UserData::Instance().EquipData();
        // Blank fields read as 0, so level and grade are raised to 1, and the grade is capped at
        // kMaxGrade. A blank count adds nothing.
        for (int i = 0; i < n; ++i) equip.AddInven(*idx, std::max(1, *level), std::clamp(*grade, 1, kMaxGrade));
    } else {
        engine::LogInfo("Cheat: equipment " + std::to_string(*idx) + " is not in the table");
    }
    // An open lobby inventory does not learn of the new items by itself here, so it is told to
    // refill.
    if (Lobby* lobby = Lobby::Find(); lobby && lobby->lobby_inven) lobby->lobby_inven->SetInfo();
}

// ---- clock

void Popup_Cheat::InitTimeData() {
    Bind(SectionButton("Time", "Button_Add"), &Popup_Cheat::OnTimeAdd);
    Bind(SectionButton("Time", "Button_Init"), &Popup_Cheat::OnTimeInit);
}

void Popup_Cheat::OnTimeAdd() {
    const std::string s = "Time";
    const auto d = ReadNumber(SectionField(s, "InputField_D"), "days");
    const auto h = ReadNumber(SectionField(s, "InputField_H"), "hours");
    const auto m = ReadNumber(SectionField(s, "InputField_M"), "minutes");
    const auto sec = ReadNumber(SectionField(s, "InputField_S"), "seconds");
    // Negative entries are allowed and move the clock back: 1 day and -2 hours make 86400 - 7200 =
    // 79200 seconds.
    if (!d || !h || !m || !sec) return;
    // 64 bits hold any four int fields; AddSeconds saturates at the calendar's ends.
    const int64_t total = int64_t{*d} * 86400 + int64_t{*h} * 3600 + int64_t{*m} * 60 + int64_t{*sec};
    UserData& user = UserData::Instance();
    user.SetGameTime(user.GetGameTime().AddSeconds(total));
    RedrawTime();
}

void Popup_Cheat::OnTimeInit() {
    UserData& user = UserData::Instance();
    // The comparison below uses the time SetGameTime returns, not the one passed in.
    const WallTime now = user.SetGameTime(ProfileServices::Now());
    engine::LogInfo("gameDate = " + now.ToText());
    engine::LogInfo("offlineDate = " + user.GetOfflineDate().ToText());
    // Going back from a clock that was set ahead can leave the offline date in the future; only
    // then is it set again.
    if (user.GetOfflineDate() > now) user.SetOfflineTime();
    RedrawTime();
}

// ---- user id

void Popup_Cheat::InitUserIDData() {
    // The field starts out with the current id, so pressing the button unchanged stores that same
    // id.
    if (engine::InputField* id = SectionField("UserID", "InputField_ID")) id->SetText(Orvel_SignIn::Instance().UserId());
    Bind(SectionButton("UserID", "Button_Set"), &Popup_Cheat::OnUserIdSet);
}

void Popup_Cheat::OnUserIdSet() {
    engine::InputField* id = SectionField("UserID", "InputField_ID");
    if (!id) return;
    // Writes the text as typed, even when blank, to the preferences only; the id of the running
    // sign-in is not touched here.
    engine::Prefs::SetString("Editor_UserId", id->text());
}

#endif
