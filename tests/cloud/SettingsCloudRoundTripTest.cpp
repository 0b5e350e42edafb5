#include <signal.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CloudServerProcess.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/Popup_Toast.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "popups/Popup_SaveLoad.h"
#include "profile/UserData.h"
#include "services/CloudConnection.h"
#include "services/Orvel_Backend.h"
#include "services/Orvel_SignIn.h"
#include "services/ServiceSetup.h"
#include "support/FrameCommit.h"
#include "support/GameSceneFixture.h"

namespace {

const std::string kSettingsButton = "Canvas/Lobby/Panels/Panel_Battle/Side_Right/Btn_Setting";

// Two devices of one player: each a data folder and a profile of its own, the identity file copied from
// the first to the second, against the real cloud server. Everything is done by taps in the real lobby.
class SettingsCloudRoundTrip : public testing_support::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        engine::Runtime::AddSystem(&commit);
    }
    void TearDown() override {
        engine::Runtime::RemoveSystem(&commit);
        CloudConnection::Instance().Shutdown();
        Orvel_SignIn::Shutdown();
        server.reset();
        GameSceneTest::TearDown();
        ServiceSetup::Install({});
    }
    void StartServer(const std::vector<std::string>& args = {}) {
        server.reset();
        server = std::make_unique<CloudServerProcess>(dataDir_ / "server.db", args);
        ASSERT_TRUE(server->ok()) << server->error();
    }
    // Points the game at the running server from the next request on.
    void UseServer() {
        ServiceSetup setup = ServiceSetup::Current();
        setup.settings.cloud.serverAddress = server->address();
        ServiceSetup::Install(setup);
        CloudConnection::Instance().Shutdown();
    }
    // A device of its own: its data folder, an empty profile, the release build's sign-in, then the game
    // started into the lobby and signed in.
    void StartDevice(const std::filesystem::path& dir) {
        engine::Runtime::RemoveSystem(&commit);
        Orvel_Backend::Shutdown();
        CloudConnection::Instance().Shutdown();
        Orvel_SignIn::Shutdown();
        ServiceSetup setup;
        setup.dataDir = dir;
        setup.developmentBuild = false;
        setup.settings.cloud.serverAddress = server->address();
        ServiceSetup::Install(setup);
        engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Prefs::SetString("LangCode", "en");
        UserData::ResetInstance();
        ASSERT_TRUE(StartInLobby());
        engine::Runtime::AddSystem(&commit);
        ASSERT_TRUE(Settle([] { return Orvel_SignIn::Instance().IsBackendLogin(); })) << server->Log();
        pm = PopupManager::Instance();
    }
    // Frames until `done`, letting the cloud worker finish between them.
    template <class F>
    static bool Settle(F done, int frames = 300) {
        for (int i = 0; i < frames && !done(); ++i) {
            CloudConnection::Instance().WaitIdle();
            Frames(1);
        }
        return done();
    }
    std::string ToastText() const {
        return pm->popup_toast && pm->popup_toast->lbText && pm->popup_toast->gameObject()->activeSelf()
                   ? pm->popup_toast->lbText->text()
                   : "";
    }
    bool Covered() const { return pm->popup_Loading && pm->popup_Loading->activeSelf(); }
    static std::string Local(const char* key) { return LocalizationManager::Instance().GetLocal(key); }
    // Settings, then the confirmation, then Yes.
    void Confirm(const char* button) {
        TapPath(kSettingsButton);
        Frames(2);
        TapPath(std::string("Popup_Setting/Panel/") + button);
        Frames(2);
        ASSERT_TRUE(pm->FindPopup<Popup_SaveLoad>());
        TapPath("Popup_SaveLoad/Panel/Btn_Yes");
    }
    struct Progress {
        int64_t gold = 0, gems = 0;
        int maxChapter = 0, level = 0;
        std::vector<std::string> items;
        int scrolls = 0;
        bool operator==(const Progress&) const = default;
    };
    static Progress Now() {
        UserData& user = UserData::Instance();
        Progress p{user.GetGoods(E_GOODS::GOLD), user.GetGoods(E_GOODS::GEM), user.GetMaxChapter(), user.GetLevel(),
                   {}, user.EquipData().GetScroll(2)};
        for (const auto& item : user.EquipData().GetInvenList())
            p.items.push_back(std::to_string(item->GetIdx()) + "/" + std::to_string(item->GetGrade()) + "/" +
                              std::to_string(item->GetLevel()));
        return p;
    }

    testing_support::FrameCommit commit;
    std::unique_ptr<CloudServerProcess> server;
    PopupManager* pm = nullptr;
};

TEST_F(SettingsCloudRoundTrip, SavedOnOneDeviceLoadedOnTheOtherAndAKilledServerLosesNothing) {
    const auto first = dataDir_ / "first", second = dataDir_ / "second";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    StartServer();
    ASSERT_NO_FATAL_FAILURE(StartDevice(first));
    const std::string id = Orvel_SignIn::Instance().UserId();
    ASSERT_NE(id, "-");

    UserData& user = UserData::Instance();
    user.AddGoods(E_GOODS::GOLD, 12345, true);
    user.AddGoods(E_GOODS::GEM, 77, true);
    user.SetMaxChapter(3);
    user.SetLevel(5);
    user.EquipData().AddInven(101, 3, 2);
    user.EquipData().AddInven(402, 1, 4);
    user.EquipData().AddScroll(2, 9);
    Frames(2);
    const Progress played = Now();
    ASSERT_EQ(played.items.size(), 2u);

    ASSERT_NO_FATAL_FAILURE(Confirm("Btn_Save"));
    ASSERT_TRUE(Settle([&] { return !Covered(); })) << server->Log();
    EXPECT_EQ(ToastText(), Local("str_toast_save_success")) << server->Log();
    pm->HideAllPopup();
    Frames(2);

    // More play, then a save the server dies in the middle of: a toast, and this device keeps what it has.
    user.AddGoods(E_GOODS::GOLD, 1, true);
    Frames(2);
    const Progress later = Now();
    const std::string goodsRecord = engine::Prefs::GetString("Save_GoodsData", "");
    StartServer({"--delay-ms", "60000"});
    UseServer();
    ASSERT_NO_FATAL_FAILURE(Confirm("Btn_Save"));
    ASSERT_TRUE(server->WaitForLog("PUT /v1/SAVE_DATA/" + id + " received")) << server->Log();
    EXPECT_TRUE(Covered());
    EXPECT_EQ(server->StopWith(SIGKILL), 128 + SIGKILL);
    ASSERT_TRUE(Settle([&] { return !Covered(); }));
    EXPECT_EQ(ToastText(), Local("str_toast_save_fail"));
    EXPECT_TRUE(pm->GetBackButton());
    EXPECT_EQ(Now(), later);
    EXPECT_EQ(engine::Prefs::GetString("Save_GoodsData", ""), goodsRecord);
    pm->HideAllPopup();
    Frames(2);

    // The other device: the same identity, a fresh profile, and the first save's progress after the load.
    StartServer();
    std::filesystem::copy_file(first / "identity.json", second / "identity.json");
    ASSERT_NO_FATAL_FAILURE(StartDevice(second));
    EXPECT_EQ(Orvel_SignIn::Instance().UserId(), id) << "the same player";
    ASSERT_NE(Now(), played);
    ASSERT_NO_FATAL_FAILURE(Confirm("Btn_Load"));
    ASSERT_TRUE(Settle([&] { return !Covered() && Now() == played; })) << server->Log();
    Frames(70);  // the restart's splash goes
    EXPECT_TRUE(pm->OpenPopups().empty());
    EXPECT_FALSE(pm->popup_Splash->activeSelf());
    ASSERT_TRUE(Relaunch());
    EXPECT_EQ(Now(), played) << "and it lasts past a restart";
}

}  // namespace
