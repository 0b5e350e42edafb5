/*
 * Draws one reward as a framed icon with an amount. Both SetInfo overloads end in Draw, which
 * takes the sprite names from GameManager and sets each part again, so one item can be reused for
 * different rewards. SetGrayScale and the tap callback work apart from Draw.
 */
#include "profile/Item_Reward.h"

#include "core/GameResources.h"
#include "core/GameUtil.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/GameManager.h"
#include "profile/ProfileTypes.h"

namespace {

constexpr int kSpecialEquipIdx = 10000;
constexpr float kEquipIconScale = 0.8f;

// Gold and experience are written in short form; other amounts are written in full.
bool IsShortAmount(E_REWARD type, int idx) {
    return (type == E_REWARD::GOODS && idx == static_cast<int>(E_GOODS::GOLD)) || type == E_REWARD::EXP;
}

}  // namespace

void RegisterItem_Reward() {
    engine::TypeRegistry::Register<Item_Reward>("Item_Reward").Method("OnClick_Info", &Item_Reward::OnClick_Info);
}

void Item_Reward::Serialize(engine::Archive& ar) {
    engine::Field(ar, "spBG", spBG);
    engine::Field(ar, "spIcon", spIcon);
    engine::Field(ar, "lbValue", lbValue);
    engine::Field(ar, "lbGradeUp", lbGradeUp);
    engine::Field(ar, "objGradeS", objGradeS);
    engine::Field(ar, "objGradeUPInfo", objGradeUPInfo);
}

void Item_Reward::SetInfo(E_REWARD rewardType, int idx, int value, int grade) {
    Draw(rewardType, idx, BigInt(value), grade);
}

void Item_Reward::SetInfo(const RewardData& data) {
    Draw(data.GetTypeEnum(), data.GetIdx(), data.GetValue(), data.GetGrade());
}

// The step above the base grade of a shared frame: 5 and 6 give 1 and 2, and 8 to 10 give 1 to 3.
// The base grades 4 and 7 give 0, which hides the badge.
int Item_Reward::GetGradeUpDigit(int grade) {
    if (grade == 5 || grade == 6) return grade - 4;
    if (grade >= 8 && grade <= 10) return grade - 7;
    return 0;
}

void Item_Reward::Draw(E_REWARD rewardType, int idx, const BigInt& value, int grade) {
    const bool equip = rewardType == E_REWARD::EQUIP;
    const std::string icon = GameManager::GetRewardIcon(static_cast<int>(rewardType), idx);
    if (engine::Image* img = spIcon.Get()) {
        // Equipment icons are fetched by a different call from all other icons, so the reward type
        // must match the icon name.
        img->SetSprite(equip ? GameResources::GetEquipSprite(icon) : GameResources::GetUISprite(icon));
        img->SetNativeSize();
        // Set to 1 for other rewards as well; otherwise an item that last showed equipment would
        // stay at 0.8.
        const float scale = equip ? kEquipIconScale : 1.0f;
        img->transform().SetLocalScale({scale, scale, 1});
    }
    // Both badges start hidden, because only the equipment branch below turns them on and a reused
    // item may still show them.
    if (objGradeS) objGradeS->SetActive(false);
    if (objGradeUPInfo) objGradeUPInfo->SetActive(false);

    if (engine::Image* bg = spBG.Get())
        bg->SetSprite(
            GameResources::GetUISprite(equip ? GameManager::GetEquipBGPath(grade) : "ItemFrame_equip"));
    if (equip) {
        // Strictly greater: index 10000 itself does not get the mark.
        if (objGradeS) objGradeS->SetActive(idx > kSpecialEquipIdx);
        if (const int digit = GetGradeUpDigit(grade); digit > 0) {
            if (objGradeUPInfo) objGradeUPInfo->SetActive(true);
            if (lbGradeUp) lbGradeUp->SetText(std::to_string(digit));
        }
    }

    if (lbValue)
        lbValue->SetText("x " + (IsShortAmount(rewardType, idx) ? GameUtil::ConvertNumberToShort(value)
                                                                : value.ToString()));
}

// Greys the frame and the icon only; the amount and the badges keep their colours.
void Item_Reward::SetGrayScale(bool gray) {
    if (spBG) spBG->SetGreyscale(gray);
    if (spIcon) spIcon->SetGreyscale(gray);
}

void Item_Reward::OnClick_Info() {
    // Calling an empty std::function throws, so an item without a callback ignores the tap.
    if (touchCB) touchCB();
}
