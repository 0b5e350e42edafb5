#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/popups/Popup_Clear.h"
#include "core/LocalizationComponent.h"
#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/Popup_Toast.h"
#include "core/SoundManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Shell.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyPopups.h"
#include "platform/EventLog.h"
#include "platform/IReviewPresenter.h"
#include "popups/CloudCalls.h"
#include "popups/Popup_Review.h"
#include "popups/Popup_SaveLoad.h"
#include "popups/Popup_Setting.h"
#include "popups/Popup_Term.h"
#include "profile/UserData.h"
#include "support/FrameCommit.h"
#include "support/GameSceneFixture.h"
#include "support/RecordingStore.h"

namespace {

using testing_support::FrameCommit;

const std::string kSettingsButton = "Canvas/Lobby/Panels/Panel_Battle/Side_Right/Btn_Setting";

// What the popups hand to the desktop, kept instead of opening a browser.
class RecordingShell : public engine::Shell {
  public:
    // Returning true reports success, so callers go on as if the desktop had taken the text.
    bool SetClipboardText(const std::string& text) override {
        clipboard.push_back(text);
        return true;
    }
    bool OpenURL(const std::string& url) override {
        urls.push_back(url);
        return true;
    }
    std::vector<std::string> clipboard;
    // Kept in the order of the calls: with terms tapped before privacy, index 0 is the terms page
    // and index 1 the privacy page.
    std::vector<std::string> urls;
};

// The sign-in and the cloud document, answered when the test says so.
class ScriptedCloud : public CloudCalls {
  public:
    std::string UserId() override { return userId; }
    // Only counts. The user id stays as it was, so a second try after a login request still finds
    // nobody signed in.
    void Login() override { ++logins; }
    // Never answers by itself. The data and its callback are pushed together, and the call stays
    // open until a test invokes the callback, which makes the time between request and answer
    // testable.
    void SaveData(std::string data, std::function<void(Result)> cb) override {
        saved.push_back(std::move(data));
        saveAnswers.push_back(std::move(cb));
    }
    // A load sends no data, so its waiting callbacks are also the only record that a load was
    // asked for.
    void LoadData(std::function<void(Result, std::string)> cb) override { loadAnswers.push_back(std::move(cb)); }

    // Signed in by default; a test sets "-" to have the popups treat the player as not signed in.
    std::string userId = "player-7";
    int logins = 0;
    std::vector<std::string> saved;
    std::vector<std::function<void(Result)>> saveAnswers;
    std::vector<std::function<void(Result, std::string)>> loadAnswers;
};

class CountingReview : public platform::IReviewPresenter {
  public:
    // Calls done before returning, so whatever the caller does after the prompt runs inside this
    // call and needs no extra frame.
    void ShowReviewPrompt(std::function<void()> done) override {
        ++shown;
        done();
    }
    int shown = 0;
};

// The real lobby with its settings popup, a recording store committed per frame, and the cloud steered.
class SettingsPopupsTest : public testing_support::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The recording store goes in before the language is written and the game starts, so what
        // they store is recorded as well.
        rec = testing_support::RecordingStore::Install();
        // The language is fixed before the start because later checks name English marker
        // positions and language codes.
        engine::Prefs::SetString("LangCode", "en");
        // Starts from the current setup and swaps one member, which keeps the other services the
        // base fixture chose.
        ServiceSetup setup = ServiceSetup::Current();
        setup.reviewPresenter = &review;
        ServiceSetup::Install(setup);
        engine::Shell::Install(&shell);
        CloudCalls::Install(&cloud);
        ASSERT_TRUE(StartInLobby());
        pm = PopupManager::Instance();
        ASSERT_TRUE(pm && Lobby::Find());
        engine::Runtime::AddSystem(&commit);
    }
    void TearDown() override {
        // The runtime holds a pointer to a member of this fixture, so it has to be taken out
        // before the fixture is destroyed.
        engine::Runtime::RemoveSystem(&commit);
        // The base tears the game down while the cloud and the shell are still installed, so late
        // calls from it still find them. Only then are the pointers cleared, since both objects
        // end with the fixture.
        GameSceneTest::TearDown();
        CloudCalls::Install(nullptr);
        engine::Shell::Install(nullptr);
    }
    // Gives the popup two frames to come up before looking for it. The result is null if it did
    // not open, so callers check it first.
    Popup_Setting* OpenSettings() {
        TapPath(kSettingsButton);
        Frames(2);
        return pm->FindPopup<Popup_Setting>();
    }
    // Save and load share one popup type, and the button decides which side of it shows. The
    // settings popup is opened only when absent, because answering No leaves it open below and a
    // second opening tap is not needed.
    Popup_SaveLoad* OpenConfirmation(const char* button) {
        if (!pm->FindPopup<Popup_Setting>()) OpenSettings();
        TapPath(std::string("Popup_Setting/Panel/") + button);
        Frames(2);
        return pm->FindPopup<Popup_SaveLoad>();
    }
    void TapYes() {
        TapPath("Popup_SaveLoad/Panel/Btn_Yes");
        Frames(2);
    }
    // A loading popup that is missing counts as not covering.
    bool Covered() const { return pm->popup_Loading && pm->popup_Loading->activeSelf(); }
    static std::string Local(const char* key) { return LocalizationManager::Instance().GetLocal(key); }
    // A missing image or sprite gives an empty name, so a comparison fails with a readable message
    // instead of crashing on null.
    static std::string SpriteOf(engine::Image* image) {
        return image && image->sprite ? image->sprite->name : "";
    }
    // Every localized label under the lobby and the popup canvas, hidden ones included.
    std::vector<LocalizationComponent*> Labels() const {
        auto out = Lobby::Find()->gameObject()->GetComponentsInChildren<LocalizationComponent>(true);
        for (auto* c : pm->gameObject()->GetComponentsInChildren<LocalizationComponent>(true)) out.push_back(c);
        return out;
    }
    // Takes the raw stored strings, with an absent key read as empty. Comparing two of these maps
    // shows any change to the four records, even one that the live profile does not reflect.
    std::map<std::string, std::string> Records() const {
        std::map<std::string, std::string> out;
        for (const char* key : {"Save_GoodsData", "Save_EquipData", "Save_StageData", "Save_SkillData"})
            out[key] = engine::Prefs::GetString(key, "");
        return out;
    }

    testing_support::RecordingStore* rec = nullptr;
    FrameCommit commit;
    RecordingShell shell;
    ScriptedCloud cloud;
    CountingReview review;
    // Belongs to the running scene; tests that relaunch fetch it again before using it.
    PopupManager* pm = nullptr;
};

TEST_F(SettingsPopupsTest, SoundSwitchesPersistAndTheIdIsCopied) {
    Popup_Setting* settings = OpenSettings();
    ASSERT_TRUE(settings);
    ASSERT_TRUE(settings->lbUserId);
    EXPECT_EQ(settings->lbUserId->text(), "player-7");
    EXPECT_EQ(SpriteOf(settings->spBGM.Get()), "Pictoicon_Music");

    TapPath("Popup_Setting/Panel/Btn_BGM");
    // Each tap flips the switch: SFX goes muted, sounding, muted, while BGM is flipped once, so
    // both end muted.
    TapPath("Popup_Setting/Panel/Btn_SFX");
    TapPath("Popup_Setting/Panel/Btn_SFX");
    TapPath("Popup_Setting/Panel/Btn_SFX");
    Frames(2);
    EXPECT_EQ(SpriteOf(settings->spBGM.Get()), "Pictoicon_Music_Off");
    EXPECT_EQ(SpriteOf(settings->spSFX.Get()), "Pictoicon_Music_Off");
    // The stored 1 means muted, as the off sprites above and IsMute after the relaunch confirm.
    EXPECT_EQ(engine::Prefs::GetInt("Sound_BGM"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Sound_SFX"), 1);

    TapPath("Popup_Setting/Panel/UserId/Btn_Copy");
    EXPECT_EQ(shell.clipboard, std::vector<std::string>{"player-7"});

    // Starting again makes the mute flags come from the store and not from the memory of the first
    // run.
    ASSERT_TRUE(Relaunch());
    pm = PopupManager::Instance();
    EXPECT_TRUE(SoundManager::Instance()->IsMute_BGM());
    EXPECT_TRUE(SoundManager::Instance()->IsMute_SFX());
    settings = OpenSettings();
    ASSERT_TRUE(settings);
    EXPECT_EQ(SpriteOf(settings->spBGM.Get()), "Pictoicon_Music_Off") << "the popup shows what was kept";
    // One more tap has to unmute, which shows that the switch flips from the restored state and
    // not from a default.
    TapPath("Popup_Setting/Panel/Btn_BGM");
    EXPECT_FALSE(SoundManager::Instance()->IsMute_BGM());
    EXPECT_EQ(SpriteOf(settings->spBGM.Get()), "Pictoicon_Music");
}

TEST_F(SettingsPopupsTest, ChosenLanguageReachesEveryLabelWhenThePanelClosesAndPersists) {
    Popup_Setting* settings = OpenSettings();
    ASSERT_TRUE(settings);
    engine::GameObject* marker = settings->trSelect.Get();
    ASSERT_TRUE(marker && settings->btnEN && settings->btnKO);
    // Reads the marker's position anew on each call, while the two expected heights below are
    // fixed before the first tap.
    auto markerY = [&] { return marker->transform().localPosition().y; };
    // The marker sits kSelectRaise above the local height of the button it marks.
    const float enY = settings->btnEN->gameObject()->transform().localPosition().y + Popup_Setting::kSelectRaise;
    const float koY = settings->btnKO->gameObject()->transform().localPosition().y + Popup_Setting::kSelectRaise;

    // Opened and closed twice without a choice: the marker stays on English, the language is stored again.
    for (int round = 0; round < 2; ++round) {
        TapPath("Popup_Setting/Panel/Btn_Lang");
        ASSERT_TRUE(settings->objLang->activeSelf());
        EXPECT_TRUE(marker->activeSelf());
        EXPECT_FLOAT_EQ(markerY(), enY) << "round " << round;
        TapPath("Popup_Setting/Lang/Panel/Btn_Close");
        EXPECT_FALSE(settings->objLang->activeSelf());
        ASSERT_TRUE(pm->FindPopup<Popup_Setting>()) << "the first close closes only the panel";
    }
    Frames(1);
    EXPECT_EQ(engine::Prefs::GetString("LangCode", ""), "en");
    EXPECT_EQ(LocalizationManager::Instance().GetLanguage(), "en");

    // Korean picked: nothing changes until the panel closes.
    TapPath("Popup_Setting/Panel/Btn_Lang");
    TapPath("Popup_Setting/Lang/Panel/Btn_KO");
    EXPECT_FLOAT_EQ(markerY(), koY);
    EXPECT_EQ(LocalizationManager::Instance().GetLanguage(), "en");
    engine::Input::Instance().InjectKey(engine::Key::Back);  // the back key closes the panel the same way
    Frames(2);
    EXPECT_FALSE(settings->objLang->activeSelf());
    ASSERT_TRUE(pm->FindPopup<Popup_Setting>());
    EXPECT_EQ(LocalizationManager::Instance().GetLanguage(), "ko");
    EXPECT_EQ(engine::Prefs::GetString("LangCode", ""), "ko");

    int hidden = 0;
    for (LocalizationComponent* c : Labels()) {
        engine::Text* label = c->gameObject()->GetComponent<engine::Text>();
        if (!label) continue;
        // Counts labels that are inactive themselves or through a parent. Without the count, a
        // search that skipped hidden labels would pass unnoticed.
        hidden += !c->gameObject()->activeInHierarchy();
        EXPECT_EQ(label->text(), Local(c->key.c_str())) << c->gameObject()->name() << " (" << c->key << ")";
    }
    EXPECT_GT(hidden, 0) << "hidden labels were among them";
    // The loop compares labels with the manager's own answers, so it would also pass if the
    // manager returned the wrong text everywhere. A literal text pins the Korean table itself.
    EXPECT_EQ(settings->gameObject()->FindPath("Panel/Btn_Save/Text")->GetComponent<engine::Text>()->text(),
              "클라우드에 저장");

    // The policy pages follow the language.
    TapPath("Popup_Setting/Panel/Btn_Terms");
    TapPath("Popup_Setting/Panel/Btn_Privacy");
    ASSERT_EQ(shell.urls.size(), 2u);
    // Only the part naming page and language is compared, which leaves the rest of the address
    // free to change.
    EXPECT_NE(shell.urls[0].find("terms_ko"), std::string::npos) << shell.urls[0];
    EXPECT_NE(shell.urls[1].find("privacy_ko"), std::string::npos) << shell.urls[1];

    // A language the panel has no button for shows no marker, and reopening never moves it.
    LocalizationManager::Instance().ReloadLocalizationData("ja");
    TapPath("Popup_Setting/Panel/Btn_Lang");
    EXPECT_FALSE(marker->activeSelf());
    TapPath("Popup_Setting/Lang/Panel/Btn_EN");
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_FLOAT_EQ(markerY(), enY);
    // Taken just before the close, so the language commits made earlier in the test cannot satisfy
    // the check below.
    const size_t commits = rec->commits.size();
    TapPath("Popup_Setting/Lang/Panel/Btn_Close");
    Frames(1);
    EXPECT_EQ(LocalizationManager::Instance().GetLanguage(), "en");
    ASSERT_GT(rec->commits.size(), commits);
    bool committed = false;
    // The key may arrive in any commit since the mark, perhaps beside others, so all of them are
    // searched.
    for (size_t i = commits; i < rec->commits.size(); ++i) committed = committed || rec->commits[i].count("LangCode");
    EXPECT_TRUE(committed) << "the choice is committed";
    EXPECT_EQ(engine::Prefs::GetString("LangCode", ""), "en");
}

TEST_F(SettingsPopupsTest, CloudCallsWhileNotSignedInAskForTheSignInInstead) {
    cloud.userId = "-";
    for (const char* button : {"Btn_Save", "Btn_Load"}) {
        SCOPED_TRACE(button);
        Popup_SaveLoad* confirm = OpenConfirmation(button);
        ASSERT_TRUE(confirm);
        // The count carries over from the first button to the second, so each round compares with
        // its own start: 0 to 1, then 1 to 2.
        const int before = cloud.logins;
        TapYes();
        EXPECT_EQ(ToastText(), Local("str_toast_not_login"));
        EXPECT_EQ(cloud.logins, before + 1);
        EXPECT_TRUE(cloud.saved.empty() && cloud.loadAnswers.empty()) << "no cloud call";
        EXPECT_FALSE(Covered());
        EXPECT_TRUE(pm->GetBackButton());
        // Comparing the pointer shows that the same popup stayed, not that another one opened in
        // its place.
        EXPECT_EQ(pm->FindPopup<Popup_SaveLoad>(), confirm) << "the confirmation stays";
        // Closes the confirmation so that the next round's lookup cannot return this one.
        TapPath("Popup_SaveLoad/Panel/Btn_No");
        Frames(2);
    }
    EXPECT_EQ(cloud.logins, 2);
}

TEST_F(SettingsPopupsTest, SaveHoldsTheCoverUntilItsOneAnswer) {
    UserData::Instance().AddGoods(E_GOODS::GOLD, 4321, true);
    Frames(1);
    // Both results must lift the cover, give the back button back and keep the confirmation open;
    // only the toast differs.
    for (const Result result : {Result::Success, Result::Failed}) {
        SCOPED_TRACE(result == Result::Success ? "success" : "failed");
        Popup_SaveLoad* confirm = OpenConfirmation("Btn_Save");
        ASSERT_TRUE(confirm);
        EXPECT_TRUE(confirm->objSave->activeSelf());
        EXPECT_FALSE(confirm->objLoad->activeSelf());
        EXPECT_EQ(confirm->lbTitle->text(), Local("str_data_save"));
        // Saved bundles pile up over the rounds, so the expected size is relative: 0 to 1 in the
        // first round, 1 to 2 in the second.
        const size_t calls = cloud.saved.size();
        TapYes();
        ASSERT_EQ(cloud.saved.size(), calls + 1);
        EXPECT_TRUE(Covered());
        EXPECT_FALSE(pm->GetBackButton());
        // A second Yes while the call is out, through the cover and directly, sends nothing.
        TapPath("Popup_SaveLoad/Panel/Btn_Yes");
        // The tap may be stopped by the cover alone. Calling the handler goes past the cover and
        // tests the popup's own guard against a second call.
        confirm->OnClick_Yes();
        engine::Input::Instance().InjectKey(engine::Key::Back);
        Frames(2);
        EXPECT_EQ(cloud.saved.size(), calls + 1);
        EXPECT_EQ(pm->FindPopup<Popup_SaveLoad>(), confirm) << "the back key is off";

        // The last callback belongs to this round, as the one before it was already answered in
        // the first.
        cloud.saveAnswers.back()(result);
        Frames(1);
        EXPECT_FALSE(Covered());
        EXPECT_TRUE(pm->GetBackButton());
        EXPECT_EQ(ToastText(), Local(result == Result::Success ? "str_toast_save_success" : "str_toast_save_fail"));
        EXPECT_EQ(pm->FindPopup<Popup_SaveLoad>(), confirm);
        // Closes the settings popup too, so the next round starts from the bare lobby.
        pm->HideAllPopup();
        Frames(2);
    }
    // Parsing with exceptions off turns bad text into a discarded value, which the is_object check
    // reports. The first bundle can be compared with the current gold because nothing changes the
    // gold after it was sent.
    const nlohmann::json bundle = nlohmann::json::parse(cloud.saved.front(), nullptr, false);
    ASSERT_TRUE(bundle.is_object());
    EXPECT_EQ(bundle["Save_GoodsData"]["goods"]["1"], UserData::Instance().GetGoods(E_GOODS::GOLD))
        << "the bundle is the profile as it stands";
}

TEST_F(SettingsPopupsTest, LoadReplacesTheProfileOrChangesNothingAndSaysSo) {
    UserData& user = UserData::Instance();
    user.SetGoods(E_GOODS::GOLD, 500, true);
    Frames(1);
    // A real bundle of this profile, from which both the truncated case and the accepted one are
    // made.
    const std::string good = user.ConvertSaveData();
    // The ordered type keeps the keys in the order of the original text, where the plain json type
    // would sort them.
    nlohmann::ordered_json richer = nlohmann::ordered_json::parse(good);
    richer["Save_GoodsData"]["goods"]["1"] = 987654;
    richer["Save_GoodsData"]["level"] = 7;
    // Well-formed JSON holding one string of 2 << 20 = 2,097,152 characters, so its syntax gives
    // no ground for refusing it.
    const std::string huge = R"({"Save_ShopData":{"buyIAP":{"x":")" + std::string(2 << 20, 'a') + "\"}}}";
    struct Case {
        const char* name;
        Result result;
        std::string data;
    };
    // Only the first case fails at the call. The other six arrive as Success, so the refusal has
    // to come from checking the document. Half a bundle cannot parse, while the 5000 nested arrays
    // are balanced and valid, and the last case is a valid JSON string instead of an object.
    const Case refused[] = {
        {"no document", Result::Failed, ""},
        {"corrupt", Result::Success, good.substr(0, good.size() / 2)},
        {"oversized", Result::Success, huge},
        {"wrong type", Result::Success, R"({"Save_GoodsData":{"goods":{"1":"lots"},"level":1}})"},
        {"hostile key", Result::Success, R"({"Save_EquipData":{"equipData":{"-1":null}}})"},
        {"nested bomb", Result::Success, "{\"Save_GoodsData\":" + std::string(5000, '[') + std::string(5000, ']') + "}"},
        {"not an object", Result::Success, "\"Save_GoodsData\""},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        const auto before = Records();
        ASSERT_TRUE(OpenConfirmation("Btn_Load"));
        TapYes();
        ASSERT_FALSE(cloud.loadAnswers.empty());
        EXPECT_TRUE(Covered());
        cloud.loadAnswers.back()(c.result, c.data);
        // Emptied for each case, so the check for a waiting callback proves a new call, and
        // exactly one is waiting after the loop.
        cloud.loadAnswers.clear();
        Frames(2);
        EXPECT_EQ(ToastText(), Local("str_toast_load_fail"));
        EXPECT_FALSE(Covered());
        EXPECT_TRUE(pm->GetBackButton());
        // The stored records and the gold in memory are checked separately, as a half-done restore
        // could change one without the other.
        EXPECT_EQ(Records(), before);
        EXPECT_EQ(user.GetGoods(E_GOODS::GOLD), 500);
        pm->HideAllPopup();
        Frames(2);
    }

    ASSERT_TRUE(OpenConfirmation("Btn_Load"));
    TapYes();
    ASSERT_EQ(cloud.loadAnswers.size(), 1u);
    cloud.loadAnswers.back()(Result::Success, richer.dump());
    // A refusal settles in two frames, but a restore also brings up the splash, which has to be
    // gone again by the end of this longer wait.
    Frames(70);
    EXPECT_TRUE(pm->OpenPopups().empty()) << "every popup closed";
    EXPECT_FALSE(pm->popup_Splash->activeSelf());
    EXPECT_EQ(user.GetGoods(E_GOODS::GOLD), 987654);
    EXPECT_EQ(user.GetLevel(), 7);
    EXPECT_TRUE(engine::Prefs::HasKey("Save_RestoreBackup")) << "the replaced records are kept";
    // The values checked so far could live in memory alone; after a relaunch they have to come
    // from the store.
    ASSERT_TRUE(Relaunch());
    EXPECT_EQ(UserData::Instance().GetGoods(E_GOODS::GOLD), 987654) << "and it lasts";
}

TEST_F(SettingsPopupsTest, AnAnswerAfterTheConfirmationIsGoneRestoresNothingAndBreaksNothing) {
    // Carries level 9, so applying it would show up in the stored goods record.
    const std::string bundle = R"({"Save_GoodsData":{"goods":{"1":1},"level":9}})";
    const auto before = Records();

    // Closed underneath the call: the cover still comes down and nothing is restored.
    ASSERT_TRUE(OpenConfirmation("Btn_Load"));
    TapYes();
    // Closes the popups from code, which works although the back button is off during the call.
    pm->HideAllPopup();
    Frames(2);
    // The callback runs after its popup has been closed, so it must lower the cover without
    // relying on that popup.
    cloud.loadAnswers.back()(Result::Success, bundle);
    Frames(2);
    EXPECT_FALSE(Covered());
    EXPECT_TRUE(pm->GetBackButton());
    EXPECT_EQ(Records(), before);

    // The scene started again before the answer: it lands on nothing.
    for (const char* button : {"Btn_Load", "Btn_Save"}) {
        SCOPED_TRACE(button);
        // Drops the callbacks of earlier rounds, so that the sum checked below counts this round's
        // call alone: 1 + 0 for load, 0 + 1 for save.
        cloud.loadAnswers.clear();
        cloud.saveAnswers.clear();
        pm->HideAllPopup();
        Frames(2);
        ASSERT_TRUE(OpenConfirmation(button));
        TapYes();
        ASSERT_EQ(cloud.loadAnswers.size() + cloud.saveAnswers.size(), 1u);
        // The callback survives the relaunch because the fixture's cloud holds it, although the
        // scene that made it is gone.
        ASSERT_TRUE(Relaunch());
        pm = PopupManager::Instance();
        if (!cloud.loadAnswers.empty()) cloud.loadAnswers.back()(Result::Success, bundle);
        if (!cloud.saveAnswers.empty()) cloud.saveAnswers.back()(Result::Success);
        Frames(2);
        // Compared with the records from before the first call, so neither the late answer nor the
        // relaunches may have changed them.
        EXPECT_EQ(Records(), before);
        EXPECT_FALSE(Covered());
        EXPECT_TRUE(pm->GetBackButton());
    }
}

TEST_F(SettingsPopupsTest, ReviewYesIsRememberedAndNoAsksAgainAtTheNextChapter) {
    UserData& user = UserData::Instance();
    ASSERT_FALSE(user.IsReview());
    // Reads the stored record at the time of the call, to check that the answer was written and
    // not just set on the live profile.
    auto saved = [] {
        return testing_support::Saved("Save_GoodsData")["isReview"];
    };

    // Declined at the chapter 2 clear, offered again at chapter 4's.
    user.SetMaxChapter(2);
    Popup_Clear::RequestReview(true);
    Frames(2);
    ASSERT_TRUE(pm->FindPopup<Popup_Review>());
    engine::Input::Instance().InjectKey(engine::Key::Back);
    Frames(2);
    ASSERT_TRUE(pm->FindPopup<Popup_Review>()) << "the back key cannot close it";
    TapPath("Popup_Review/Panel/Btn_No");
    Frames(2);
    EXPECT_FALSE(pm->FindPopup<Popup_Review>());
    EXPECT_FALSE(user.IsReview());
    // Two requests that must not open anything: chapter 2 without a first clear, then a first
    // clear at chapter 3. The single check after them covers both.
    Popup_Clear::RequestReview(false);
    user.SetMaxChapter(3);
    Popup_Clear::RequestReview(true);
    Frames(2);
    EXPECT_FALSE(pm->FindPopup<Popup_Review>()) << "no request without a first clear of chapter 2 or 4";

    user.SetMaxChapter(4);
    Popup_Clear::RequestReview(true);
    Frames(2);
    ASSERT_TRUE(pm->FindPopup<Popup_Review>());
    TapPath("Popup_Review/Panel/Btn_Yes");
    Frames(3);
    EXPECT_FALSE(pm->FindPopup<Popup_Review>());
    EXPECT_TRUE(user.IsReview());
    EXPECT_EQ(saved(), true);
    EXPECT_EQ(review.shown, 1) << "the store's prompt opened";

    // Chapter and argument are the same as in the request that opened the popup, so only the
    // remembered agreement can hold it back.
    Popup_Clear::RequestReview(true);
    Frames(2);
    EXPECT_FALSE(pm->FindPopup<Popup_Review>()) << "never asked again once agreed";
}

// The consent of a first start, before anything of the profile loads.
class ConsentTest : public testing_support::GameSceneTest {
  protected:
    // Does not start the scene, so a test can act before the consent shows. The language is set
    // here because the page names are checked for their English form.
    void SetUp() override {
        GameSceneTest::SetUp();
        engine::Prefs::SetString("LangCode", "en");
        engine::Shell::Install(&shell);
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        engine::Shell::Install(nullptr);
    }
    // Loads the scene and waits for the consent popup, returning null if the load fails or the
    // popup never comes. ADD_FAILURE is used because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    Popup_Term* StartFresh() {
        std::string error;
        if (!engine::Scene::Load("GameScene", &error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        if (!FramesUntil([] { return engine::GameObject::Find("Popup_Term") != nullptr; })) return nullptr;
        Frames(2);
        PopupManager* pm = PopupManager::Instance();
        return pm ? pm->FindPopup<Popup_Term>() : nullptr;
    }
    // A missing row or check image reads as unticked.
    static bool Ticked(const char* row) {
        engine::GameObject* check = Find(std::string("Popup_Term/Panel/") + row + "/Image_Check");
        return check && check->activeSelf();
    }
    RecordingShell shell;
};

TEST_F(ConsentTest, BothBoxesAreNeededThePagesOpenAndDecliningStoresNothing) {
    Popup_Term* term = StartFresh();
    ASSERT_TRUE(term);
    EXPECT_TRUE(Ticked("Check_Term") && Ticked("Check_Privacy")) << "both start ticked";

    TapPath("Popup_Term/Panel/Info_Term");
    TapPath("Popup_Term/Panel/Info_Privacy");
    ASSERT_EQ(shell.urls.size(), 2u);
    EXPECT_NE(shell.urls[0].find("terms_en"), std::string::npos) << shell.urls[0];
    EXPECT_NE(shell.urls[1].find("privacy_en"), std::string::npos) << shell.urls[1];
    EXPECT_TRUE(Ticked("Check_Term") && Ticked("Check_Privacy")) << "reading a page changes no box";

    // One box is cleared at a time while the other stays ticked, so each is shown to be required
    // on its own.
    for (const char* row : {"Check_Privacy", "Check_Term"}) {
        SCOPED_TRACE(row);
        TapPath(std::string("Popup_Term/Panel/") + row);
        EXPECT_FALSE(Ticked(row));
        TapPath("Popup_Term/Panel/Button_Yes");
        Frames(2);
        PopupManager* pm = PopupManager::Instance();
        EXPECT_EQ(pm->popup_toast->lbText->text(), LocalizationManager::Instance().GetLocal("str_popup_term_toast"));
        EXPECT_FALSE(engine::Prefs::HasKey("TERM"));
        EXPECT_FALSE(GameScene::Instance()->isLoadComplete) << "the game does not go on";
        EXPECT_EQ(pm->FindPopup<Popup_Term>(), term);
        // Ticks the box again, so the next round starts with both set.
        TapPath(std::string("Popup_Term/Panel/") + row);
    }

    // Both boxes are ticked at this point, so it is the No button alone that declines.
    TapPath("Popup_Term/Panel/Button_No");
    // Quitting is only requested and the process goes on, which lets the test start the game a
    // second time below.
    EXPECT_TRUE(engine::Runtime::quitRequested());
    EXPECT_FALSE(engine::Prefs::HasKey("TERM"));
    EXPECT_FALSE(GameScene::Instance()->isLoadComplete);

    // The next start asks again.
    UserData::ResetInstance();
    EXPECT_TRUE(StartFresh());
}

}  // namespace
