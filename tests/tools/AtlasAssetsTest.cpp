// The committed atlases, checked the way the renderer and the game will use them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "AtlasIndex.h"
#include "ToolHarness.h"

namespace {

namespace fs = std::filesystem;

fs::path AtlasDir() {
    return tool_harness::AssetsDir() / "Atlas";
}

// Padded(7, 4) gives "0007", while Padded(123, 2) stays "123". The size test comes first because
// `digits - s.size()` is unsigned and would wrap to a huge count for a number that is already long
// enough.
std::string Padded(int n, int digits) {
    std::string s = std::to_string(n);
    return std::string(digits > static_cast<int>(s.size()) ? digits - s.size() : 0, '0') + s;
}

// Grows `a` by `grow` pixels on each side and asks whether `b` then shares area with it. With
// `grow` 1, a sprite spanning x 0 to 10 collides with a neighbour starting at 10 but not with one
// starting at 11, so one free pixel is enough. Swapping the two sprites gives the same answer, so
// a pair needs testing once.
bool Overlaps(const AtlasIndex::Sprite& a, const AtlasIndex::Sprite& b, int grow) {
    return a.x - grow < b.x + b.w && b.x < a.x + a.w + grow && a.y - grow < b.y + b.h &&
           b.y < a.y + a.h + grow;
}

TEST(AtlasAssets, EveryIndexDescribesItsImage) {
    const auto pages = AtlasIndex::LoadAll(AtlasDir());
    // Without this an empty folder would pass, since the loops below would have nothing to check.
    ASSERT_FALSE(pages.empty());
    for (const auto& page : pages) {
        SCOPED_TRACE(page.name);
        EXPECT_EQ(page.image, page.name + ".png");
        EXPECT_LE(page.imageWidth, 2048);
        EXPECT_LE(page.imageHeight, 2048);
        EXPECT_FALSE(page.sprites.empty());
        for (std::size_t i = 0; i < page.sprites.size(); ++i) {
            const auto& s = page.sprites[i];
            // Together with the page's trace this puts atlas and sprite into each failure message,
            // which otherwise would show bare numbers.
            SCOPED_TRACE(s.name);
            EXPECT_GT(s.w, 0);
            EXPECT_GT(s.h, 0);
            EXPECT_GE(s.x, 0);
            EXPECT_GE(s.y, 0);
            EXPECT_LE(s.x + s.w, page.imageWidth);
            EXPECT_LE(s.y + s.h, page.imageHeight);
            for (double p : s.pivot) EXPECT_TRUE(p >= 0.0 && p <= 1.0) << p;
            if (s.border) {
                // Entries 0 and 2 share the width, 1 and 3 the height. Opposite borders may meet
                // but not cross: on a sprite 20 wide, 10 and 10 pass while 12 and 10 fail.
                const auto& b = *s.border;
                EXPECT_TRUE(b[0] || b[1] || b[2] || b[3]) << "an all-zero border is written as no border";
                EXPECT_LE(b[0] + b[2], s.w);
                EXPECT_LE(b[1] + b[3], s.h);
            }
            // Filtering samples one pixel beyond a sprite: that pixel must not belong to a neighbour.
            for (std::size_t k = i + 1; k < page.sprites.size(); ++k)
                EXPECT_FALSE(Overlaps(s, page.sprites[k], 1)) << "touches " << page.sprites[k].name;
        }
    }
}

TEST(AtlasAssets, SpriteNamesAreUniqueAcrossAtlases) {
    std::map<std::string, std::string> owner;
    for (const auto& page : AtlasIndex::LoadAll(AtlasDir()))
        for (const auto& s : page.sprites) {
            // `emplace` keeps the first entry, so on a clash `it->second` still names the atlas
            // that had the sprite earlier. A name used twice within one atlas is caught the same
            // way, with that atlas named twice.
            const auto [it, fresh] = owner.emplace(s.name, page.name);
            EXPECT_TRUE(fresh) << s.name << " is in " << it->second << " and " << page.name;
        }
}

TEST(AtlasAssets, NamesTheGameAsksForArePresent) {
    std::map<std::string, AtlasIndex> pages;
    for (auto& page : AtlasIndex::LoadAll(AtlasDir())) pages.emplace(page.name, page);
    std::vector<std::pair<std::string, std::string>> wanted;
    // Names are only collected here and looked up in one loop at the end, so a single run reports
    // all sprites missing from the atlases it finds.
    auto want = [&](const std::string& atlas, const std::string& sprite) {
        wanted.emplace_back(atlas, sprite);
    };
    for (const char* n : {"white",
                          "Icon_Gem",
                          "Icon_Coin",
                          "Icon_Meat",
                          "Icon_Silver_Key",
                          "Icon_Gold_Key",
                          "Icon_Exp",
                          "Icon_Scroll_99",
                          "icon_randomequip_picto",
                          "ItemFrame_equip",
                          "Icon_Sword",
                          "Icon_Heart",
                          "Icon_Shop",
                          "Icon_Skill3",
                          "Icon_Bag",
                          "Pictoicon_Lock",
                          "Pictoicon_Lock2",
                          "Pictoicon_Unlock",
                          "Icon_Boss01",
                          "Icon_Boss02",
                          "Icon_Boss03",
                          "Icon_Chest",
                          "Pin_Normal",
                          "Pin_Square",
                          "Pin_Refresh",
                          "Pin_Refresh_Square",
                          "Pin_Cri",
                          "Pin_Cri_Square",
                          "Bomb",
                          "Btn_MainButton_Gray",
                          "Btn_MainButton_Green2",
                          "Btn_MainButton_Sky",
                          "Btn_Volum_On",
                          "Btn_Volum_Off",
                          "Pictoicon_Music",
                          "Pictoicon_Music_Off",
                          "Shop_sticker",
                          "Shop_sticker_blue",
                          "Shop_sticker_yellow"})
        want("Atlas_UI", n);
    // The equipment pictograms count from 0 and the other three series from 1, hence the `i - 1`:
    // this asks for icon_equip_picto_0 to icon_equip_picto_5.
    for (int i = 1; i <= 6; ++i) {
        want("Atlas_UI", "Icon_Scroll_" + std::to_string(i));
        want("Atlas_UI", "icon_equip_picto_" + std::to_string(i - 1));
        want("Atlas_UI", "ItemFrame_G" + std::to_string(i));
        want("Atlas_UI", "ItemFrame_roundG" + std::to_string(i));
    }
    for (int i = 1; i <= 18; ++i) want("Atlas_UI", "Ball_" + std::to_string(i));
    for (int i = 1; i <= 25; ++i) want("Atlas_UI", "relic_" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) want("Atlas_Chapter", "Icon_Stage_" + std::to_string(i));
    // Each background is expected in the atlas with its own number, BG_Chapter_3 in
    // Atlas_ChapterBG_3.
    for (int i = 1; i <= 5; ++i)
        want("Atlas_ChapterBG_" + std::to_string(i), "BG_Chapter_" + std::to_string(i));
    for (const char* n : {"Board_BG", "Board_Wall", "Board_Floor", "Road_Gate"}) want("Atlas_IngameBG", n);
    for (int i = 1; i <= 30; ++i) want("Atlas_Monster", "mon_" + std::to_string(i));
    for (const char* n : {"Weapon", "weapon_101", "weapon_102", "weapon_103", "weapon_104", "weapon_10001"})
        want("Atlas_Player", n);
    // The number is a frame count and frames start at 0, so "damage" with 2 asks for
    // player_damage_0 and player_damage_1.
    for (const auto& [anim, frames] :
         std::map<std::string, int>{{"idle", 4}, {"attack", 4}, {"damage", 2}, {"die", 4}})
        for (int f = 0; f < frames; ++f) want("Atlas_Player", "player_" + anim + "_" + std::to_string(f));
    for (const auto& [atlas, sprite] : wanted) {
        const auto it = pages.find(atlas);
        // A missing atlas has to end the test, because the next line reads through `it`; a missing
        // sprite only records a failure and the loop goes on.
        ASSERT_NE(it, pages.end()) << atlas;
        EXPECT_NE(it->second.Find(sprite), nullptr) << atlas << " lacks " << sprite;
    }
    // Ability rows tell ball icons from relic icons by the text "Ball" in the name.
    for (const auto& s : pages.at("Atlas_UI").sprites) {
        // `rfind` with position 0 can match only at the start of the name, which makes it a prefix
        // test.
        if (s.name.rfind("Ball_", 0) == 0) {
            EXPECT_NE(s.name.find("Ball"), std::string::npos);
        }
        // A relic icon with "Ball" anywhere in its name would be taken for a ball icon.
        if (s.name.rfind("relic_", 0) == 0) {
            EXPECT_EQ(s.name.find("Ball"), std::string::npos) << s.name;
        }
    }
}

// An atlas decodes whole on its first draw: a battle, which draws one chapter's background, must not pay for
// the other chapters' backgrounds too.
TEST(AtlasAssets, ChapterBackgroundsShareNoAtlas) {
    int backgrounds = 0;
    for (const auto& page : AtlasIndex::LoadAll(AtlasDir())) {
        int here = 0;
        // The comparison adds 1 for a name that starts with the prefix and 0 otherwise.
        for (const auto& s : page.sprites) here += s.name.rfind("BG_Chapter_", 0) == 0;
        EXPECT_LE(here, 1) << page.name << " holds " << here << " chapter backgrounds";
        backgrounds += here;
    }
    // The limit per page would also hold if backgrounds were missing, so the total is checked as
    // well.
    EXPECT_EQ(backgrounds, 5);
}

TEST(AtlasAssets, EffectFramesRunFromZeroWithoutGaps) {
    const auto page = AtlasIndex::Load(AtlasDir() / "Atlas_Effect.json");
    // The effect pool probes prefix + number from 0 up and stops at the first miss.
    const std::map<std::string, int> sequences = {{"ef_24_", 4},         {"ef_22_", 4},  {"ef_25_", 4},
                                                  {"ef_18_", 4},         {"lazer_", 2},  {"fire_", 2},
                                                  {"Ice_rain_drop_", 2}, {"ef_6_", 4},   {"elec_09_", 2},
                                                  {"elec_13_", 2},       {"freeze_", 2}, {"ef_hit_", 4}};
    std::set<std::string> covered;
    // The digit count is part of the frame's name: "ef_24_" with 4 starts at ef_24_0000, "lazer_"
    // with 2 at lazer_00. A wrong width here finds no frame at all.
    for (const auto& [prefix, digits] : sequences) {
        SCOPED_TRACE(prefix);
        // `found` is both the next frame number to try and the count of frames found so far. With
        // frames 00, 01 and 03 it stops at 2, and 03 never enters `covered`.
        int found = 0;
        while (found < 99 && page.Find(prefix + Padded(found, digits)) != nullptr)
            covered.insert(prefix + Padded(found++, digits));
        EXPECT_GE(found, 2) << "an effect needs frame 0 and at least one more";
    }
    // The other direction: a sprite behind a gap, or one whose prefix is not in the table, takes
    // up room in the atlas without being shown, and fails here.
    for (const auto& s : page.sprites) EXPECT_TRUE(covered.count(s.name)) << s.name << " is never reached";
}

TEST(AtlasAssets, StaysWithinSizeBudget) {
    std::uintmax_t total = 0;
    // Counts the files directly in the folder, indexes as well as images; the sum must stay below
    // 8388608 bytes.
    for (const auto& e : fs::directory_iterator(AtlasDir())) total += e.file_size();
    EXPECT_LT(total, 8u * 1024 * 1024);
}

}  // namespace
