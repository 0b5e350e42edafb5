/*
 * Pins down GameManager's static lookups by running lists of inputs through them and comparing the
 * returned strings and positions with fixed answers. Equipment pictures and reward names pass
 * through the fixture's fake tables, so their expected values show the fake's own formats. Inputs
 * that match nothing are listed beside ordinary ones, since the fallback answers are part of what
 * callers get.
 */
#include "ProfileTestSupport.h"

#include "profile/GameManager.h"

namespace {

class LookupTest : public ProfileTest {};

TEST_F(LookupTest, GradesMapToFramesAndColours) {
    struct Case {
        int grade;
        const char* frame;
        const char* round;
        const char* frameColour;
        const char* nameColour;
    };
    // Grades skip numbers, so the frame suffix is not the grade: 6 gives G4, 9 gives G5 and 11
    // gives G6. The last two rows hold the ends: 0 has a frame of its own, while 12 falls back to
    // the G1 frame with white for both colours.
    const Case cases[] = {
        {1, "ItemFrame_G1", "ItemFrame_roundG1", "#7B7B7B", "#FFFFFF"},
        {2, "ItemFrame_G2", "ItemFrame_roundG2", "#5ECC3C", "#0FD207"},
        {3, "ItemFrame_G3", "ItemFrame_roundG3", "#07ABFF", "#288BFF"},
        {6, "ItemFrame_G4", "ItemFrame_roundG4", "#FF81FD", "#E50AE5"},
        {9, "ItemFrame_G5", "ItemFrame_roundG5", "#FFD600", "#FFFFFF"},
        {11, "ItemFrame_G6", "ItemFrame_roundG6", "#FF81FD", "#FFFFFF"},
        {0, "ItemFrame_G0", "ItemFrame_roundG0", "#FF81FD", "#FFFFFF"},
        {12, "ItemFrame_G1", "ItemFrame_roundG1", "#FFFFFF", "#FFFFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        EXPECT_EQ(GameManager::GetEquipBGPath(c.grade), c.frame);
        EXPECT_EQ(GameManager::GetEquipOrderBGPath(c.grade), c.round);
        EXPECT_EQ(GameManager::GetEquipOrderFrameColor(c.grade), c.frameColour);
        EXPECT_EQ(GameManager::GetEquipGradeTextColor(c.grade), c.nameColour);
    }
}

TEST_F(LookupTest, RewardsMapToIconsAndNames) {
    // An empty item is enough, because the fake tables test for the key alone. Index 42 stays
    // unregistered and so gives an empty icon and name.
    tables.items[10005] = {};
    struct Case {
        E_REWARD type;
        int idx;
        const char* icon;
        const char* name;
    };
    // Scroll names count from one, so index 2 asks for str_scroll_3 and index 99 for
    // str_scroll_100.
    const Case cases[] = {
        {E_REWARD::GOODS, 0, "Icon_Gem", "<str_gem>"},
        {E_REWARD::GOODS, 3, "Icon_Silver_Key", "<str_sliver_key>"},
        {E_REWARD::GOODS, 7, "", ""},
        {E_REWARD::EXP, 0, "Icon_Exp", ""},
        {E_REWARD::SCROLL, 2, "Icon_Scroll_3", "<str_scroll_3>"},
        {E_REWARD::SCROLL, 99, "Icon_Scroll_99", "<str_scroll_100>"},
        {E_REWARD::EQUIP, 10005, "equip_10005", "Item 10005"},
        {E_REWARD::EQUIP, 99, "icon_randomequip_picto", ""},
        {E_REWARD::EQUIP, 42, "", ""},
        {E_REWARD::BOX, 101, "", ""},
    };
    for (const Case& c : cases) {
        RewardData r(c.type, c.idx, 1, 1);
        EXPECT_EQ(GameManager::GetRewardIcon(r), c.icon) << static_cast<int>(c.type) << "/" << c.idx;
        EXPECT_EQ(GameManager::GetRewardName(r), c.name) << static_cast<int>(c.type) << "/" << c.idx;
    }
    EXPECT_EQ(GameManager::GetGoodsIcon(E_GOODS::GOLD), "Icon_Coin");
    EXPECT_EQ(GameManager::GetGoodsIcon(E_GOODS::ENERGY), "Icon_Meat");
    EXPECT_EQ(GameManager::GetEquipOrderIcon(E_EQUIP_ORDER::SHOES), "icon_equip_picto_5");
}

TEST_F(LookupTest, DeviceLanguageAndLaneSlots) {
    // Codes with a region and full language names give the same answer: en_US and English both end
    // as en. German has no match and falls back to ko.
    for (auto [device, code] : {std::pair{"en", "en"}, std::pair{"en_US", "en"}, std::pair{"English", "en"},
                                std::pair{"ja-JP", "ja"}, std::pair{"Japanese", "ja"}, std::pair{"de", "ko"},
                                std::pair{"German", "ko"}, std::pair{"ko", "ko"}})
        EXPECT_EQ(GameManager::GetConvertLanguageCode(device), code) << device;
    EXPECT_FLOAT_EQ(GameManager::GetMonsterPosX(1), -1.0f);
    EXPECT_FLOAT_EQ(GameManager::GetMonsterPosX(4), 1.4f);
}

}  // namespace
