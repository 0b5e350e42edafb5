/*
 * Reads the saved records that the tests use as fixtures, and maps a record's key to the save
 * method that writes it.
 */
#include "BuildPaths.h"
#include "ProfileTestSupport.h"

#include <fstream>

std::vector<std::pair<std::string, std::string>> RecordFixtures() {
    std::ifstream in(std::string(PEG_TEST_FIXTURES) + "/profile/records.txt");
    std::vector<std::pair<std::string, std::string>> out;
    std::string line;
    while (std::getline(in, line)) {
        auto space = line.find(' ');
        // The first space ends the key, so spaces inside the record text survive; a line without
        // one is skipped. A file that fails to open gives an empty list.
        if (space != std::string::npos) out.emplace_back(line.substr(0, space), line.substr(space + 1));
    }
    return out;
}

void RewriteRecord(UserData& user, const std::string& key) {
    // An unknown key marks the running test as failed but does not throw, so control returns to
    // the caller.
    if (key == "Save_GoodsData")
        user.Save_UserData();
    else if (key == "Save_GameTimeData")
        user.Save_GameTime();
    else if (key == "Save_OfflineData")
        user.Save_OfflineData();
    else if (key == "Save_StageData")
        user.StageData().Save_StageData();
    else if (key == "Save_EquipData")
        user.EquipData().Save_EquipData();
    else if (key == "Save_SkillData")
        user.SkillData().Save_SkillData();
    else if (key == "Save_ShopData")
        user.ShopData().Save_ShopData();
    else if (key == "Save_SevenMissionData")
        user.SevenMissionData().Save_SevenMissionData();
    else if (key == "Save_AchieveData")
        user.AchieveData().Save_AchieveData();
    else
        ADD_FAILURE() << "no writer for " << key;
}
