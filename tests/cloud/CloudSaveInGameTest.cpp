#include <filesystem>

#include "CloudServerProcess.h"
#include "services/CloudConnection.h"
#include "services/Orvel_SignIn.h"
#include "support/GameSceneFixture.h"

namespace {

class CloudSaveInGame : public testing_support::GameSceneTest {
  protected:
    // The player's build, talking to `address`, keeping its files in `dataDir`.
    static void InstallPlayerSetup(const std::filesystem::path& dataDir, const std::string& address) {
        ServiceSetup setup = ServiceSetup::Current();
        setup.developmentBuild = false;
        setup.dataDir = dataDir;
        setup.settings.cloud.serverAddress = address;
        ServiceSetup::Install(setup);
    }
    // Runs a cloud call to its answer.
    static void Settle() {
        CloudConnection::Instance().WaitIdle();
        Frames(2);
    }
};

// The real game saves its whole profile to the server; a second device with the same identity restores it.
TEST_F(CloudSaveInGame, AProfileSavedOnOneDeviceRestoresOnAnotherWithTheSameIdentity) {
    CloudServerProcess server(dataDir_ / "server.db");
    ASSERT_TRUE(server.ok()) << server.error();
    InstallPlayerSetup(dataDir_, server.address());
    ASSERT_TRUE(StartInLobby());
    CloudConnection::Instance().WaitIdle();
    const std::string id = Orvel_SignIn::Instance().UserId();
    ASSERT_NE(id, "-") << server.Log();

    UserData::Instance().AddGoods(E_GOODS::GOLD, 1234, true);
    const int64_t gold = UserData::Instance().GetGoods(E_GOODS::GOLD);
    std::optional<Result> saved;
    Orvel_Backend::SaveData(UserData::Instance().ConvertSaveData(), [&](Result r) { saved = r; });
    Settle();
    ASSERT_EQ(saved, Result::Success);

    // The second device: a fresh profile that holds only the same identity.
    Orvel_Backend::Shutdown();
    const std::filesystem::path second = dataDir_ / "second";
    std::filesystem::create_directories(second);
    std::filesystem::copy_file(dataDir_ / "identity.json", second / "identity.json");
    engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    UserData::ResetInstance();
    InstallPlayerSetup(second, server.address());
    ASSERT_TRUE(StartInLobby());
    CloudConnection::Instance().WaitIdle();
    EXPECT_EQ(Orvel_SignIn::Instance().UserId(), id);
    ASSERT_NE(UserData::Instance().GetGoods(E_GOODS::GOLD), gold);

    std::optional<Result> loaded;
    std::string data;
    Orvel_Backend::LoadData([&](Result r, std::string d) {
        loaded = r;
        data = std::move(d);
    });
    Settle();
    ASSERT_EQ(loaded, Result::Success);
    ASSERT_TRUE(UserData::Instance().SetLoadData(data));
    EXPECT_EQ(UserData::Instance().GetGoods(E_GOODS::GOLD), gold);
}

}  // namespace
