#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>

#include "DataFixture.h"

namespace {

// The real content, once it is in the repository.
TEST(ShippedAssets, LoadWithoutErrors) {
    const std::string root = PEG_SOURCE_ASSETS;
    if (!std::filesystem::is_directory(root + "/Data")) GTEST_SKIP() << "no assets/Data yet";
    LogCapture log;
    auto& tm = TableManager::Instance();
    tm.SetTextSource(TableManager::FileSource(root));
    tm.SetPreferenceStore(nullptr);
    tm.SetDeviceLanguage("en");
    tm.SetRemoteValues({});
    tm.SetAfterLoad(nullptr);
    ASSERT_TRUE(tm.StartLoadTableData()) << tm.GetLoadError();
    EXPECT_EQ(log.Count("Data Load Fail"), 0);
    EXPECT_EQ(log.Count("Table : "), 0);  // no unparsable cell
    // Read the shipped localization too, even if an earlier test of this process loaded another one.
    LocalizationManager::Instance().ReloadLocalizationData("en");
    EXPECT_TRUE(LocalizationManager::Instance().IsLoad()) << LocalizationManager::Instance().GetLoadError();
    EXPECT_NE(TableManager::Data_Stage.GetStageInfo(1, 101), nullptr);
    ASSERT_FALSE(TableManager::Data_Ball.infos.empty());
    EXPECT_EQ(TableManager::Data_Ball.infos.Rows().front().idx, 0);  // the road ball is never drawn
    EXPECT_GT(TableManager::GetDefineValueInt(Table_Define::energy_max), 0);
}

}  // namespace
