#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "RealGameFixture.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "profile/RecordJson.h"

namespace {

class SetAsideRecordsKeptTest : public RealGameTest {
  protected:
    void SetUp() override {
        RealGameTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("set_aside_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        RealGameTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    // One launch on the database: the profile loads, the frame's writes are committed, the game quits.
    void Launch(const std::string& storedWallet) {
        std::string error;
        auto store = engine::SqlitePreferenceStore::Open(dir / "profile.db", error);
        ASSERT_TRUE(store) << error;
        store->SetString("Save_GoodsData", storedWallet);
        ASSERT_TRUE(store->Flush());
        ProfileSetup::BindToGame(*store);
        UserData::ResetInstance();
        user().Load_AllData();
        ASSERT_TRUE(store->Flush());
        ProfileSetup::Unbind();
    }
    std::string Stored(const char* key) {
        std::string error;
        auto store = engine::SqlitePreferenceStore::Open(dir / "profile.db", error);
        return store ? store->GetString(key) : "";
    }

    std::filesystem::path dir;
};

// Two launches, each finding a damaged wallet: the second set-aside does not replace the first, and the
// text that is not UTF-8 comes back from the database byte for byte.
TEST_F(SetAsideRecordsKeptTest, EachDamagedTextSurvivesInTheDatabaseByteForByte) {
    const std::string first = R"({"goods":{"2":30},"exp":)";
    std::string second = "{\"goods\":{\"2\":3";
    second += "\xff\xc0";
    second += '\0';
    second += "\x80}";

    Launch(first);
    Launch(second);

    std::string error;
    auto kept = RecordJson::Parse(Stored("Quarantine_Save_GoodsData"), error);
    ASSERT_TRUE(kept && kept->is_array()) << error;
    ASSERT_EQ(kept->size(), 2u);
    EXPECT_EQ((*kept)[0]["text"], first);
    EXPECT_EQ((*kept)[0]["reason"], "not valid JSON");
    EXPECT_EQ((*kept)[0]["at"], kNow.ToText());
    ASSERT_TRUE((*kept)[1].contains("hex"));
    const std::string hex = (*kept)[1]["hex"];
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    EXPECT_EQ(bytes, second);
    EXPECT_EQ(Stored("Save_GoodsData"), "") << "the damaged text no longer stands as the wallet";
}

}  // namespace
