/*
 * Asks for confirmation of a cloud save or load and carries it out when Yes is pressed.
 * ShowPopup_SaveLoad stores the type, and OnClick_Yes puts the cover up, checks the login and
 * branches on that type. StartSave and StartLoad each build one answer callback that serves both
 * the cloud's reply and a request that throws. Each path that follows the cover has to reach
 * Uncover, or the player is left with a loading screen and no back key.
 */
#include "popups/Popup_SaveLoad.h"

#include <exception>
#include <utility>

#include "core/LocalizationManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "popups/CloudCalls.h"
#include "popups/PopupsTypes.h"
#include "profile/UserData.h"

namespace {

void PlayBlock() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySFXSound("sfx_block", 0.6f, false, 0);
}

void Toast(PopupManager* pm, const char* key) {
    if (pm) pm->ShowPopup_Toast(LocalizationManager::Instance().GetLocal(key));
}

// The cover and the back key belong to the manager that was asked; a manager that is gone (the scene was
// left) has nothing to undo.
void Uncover(const engine::Ref<PopupManager>& manager) {
    if (PopupManager* pm = manager.Get()) {
        pm->ShowPopup_Loading(false);
        pm->SetBackButton(true);
    }
}

}  // namespace

void RegisterPopup_SaveLoad() {
    engine::TypeRegistry::Register<Popup_SaveLoad>("Popup_SaveLoad")
        .Method("OnClick_Yes", &Popup_SaveLoad::OnClick_Yes)
        .Method("OnClick_No", &Popup_SaveLoad::OnClick_No);
}

void Popup_SaveLoad::Serialize(engine::Archive& ar) {
    engine::Field(ar, "lbTitle", lbTitle);
    engine::Field(ar, "lbData", lbData);
    engine::Field(ar, "lbBtnYes", lbBtnYes);
    engine::Field(ar, "objSave", objSave);
    engine::Field(ar, "objLoad", objLoad);
}

// The type is compared as text. Anything but "SAVE" gets the load wording, and a type that is
// neither shows neither object and makes Yes do no more than raise and drop the cover.
void Popup_SaveLoad::ShowPopup_SaveLoad(const std::string& saveloadType) {
    saveload_Type = saveloadType;
    if (objSave) objSave->SetActive(saveloadType == "SAVE");
    if (objLoad) objLoad->SetActive(saveloadType == "LOAD");
    const std::string& text =
        LocalizationManager::Instance().GetLocal(saveloadType == "SAVE" ? "str_data_save" : "str_data_load");
    if (lbTitle) lbTitle->SetText(text);
    if (lbBtnYes) lbBtnYes->SetText(text);
}

void Popup_SaveLoad::OnClick_Yes() {
    if (pending_ || isClosing()) return;
    PlayBlock();
    PopupManager* pm = PopupManager::Instance();
    if (pm) {
        pm->ShowPopup_Loading(true);
        pm->SetBackButton(false);
    }
    CloudCalls& cloud = CloudCalls::Get();
    // An id of "-" counts as not logged in. The login is started but not waited for: the cover
    // comes down at once and the popup stays open, so Yes can be pressed again afterwards.
    if (cloud.UserId() == "-") {
        Toast(pm, "str_toast_not_login");
        cloud.Login();
        Uncover(engine::Ref<PopupManager>(pm));
        return;
    }
    if (saveload_Type == "SAVE")
        StartSave();
    else if (saveload_Type == "LOAD")
        StartLoad();
    else
        Uncover(engine::Ref<PopupManager>(pm));
}

void Popup_SaveLoad::StartSave() {
    engine::Ref<PopupManager> manager(PopupManager::GetInstanceOrigin());
    std::string bundle;
    // Building the bundle can throw. That happens before pending_ is set, so this exit has only
    // the cover to undo.
    try {
        bundle = UserData::Instance().ConvertSaveData();
    } catch (const std::exception& e) {
        engine::LogError(std::string("Cloud save _ the bundle could not be built: ") + e.what());
        Uncover(manager);
        Toast(manager.Get(), "str_toast_save_fail");
        return;
    }
    pending_ = true;
    // The callback may run long after this call returns, so it holds references it can test and
    // not a bare this.
    engine::Ref<Popup_SaveLoad> self(this);
    auto answer = [self, manager](Result result) {
        if (Popup_SaveLoad* p = self.Get()) p->pending_ = false;
        Uncover(manager);
        Toast(manager.Get(), result == Result::Success ? "str_toast_save_success" : "str_toast_save_fail");
    };
    try {
        // The callback is passed by copy, which leaves answer usable in the catch below.
        CloudCalls::Get().SaveData(std::move(bundle), answer);
    } catch (const std::exception& e) {
        engine::LogError(std::string("Cloud save _ the request failed: ") + e.what());
        // A request that throws goes through the same callback as a failed reply, so pending_ and
        // the cover are reset in one place.
        answer(Result::Failed);
    }
}

void Popup_SaveLoad::StartLoad() {
    engine::Ref<PopupManager> manager(PopupManager::GetInstanceOrigin());
    pending_ = true;
    engine::Ref<Popup_SaveLoad> self(this);
    auto answer = [self, manager](Result result, std::string data) {
        // pending_ and the cover are reset before the result is looked at, so no early return
        // below can leave them set.
        Popup_SaveLoad* p = self.Get();
        if (p) p->pending_ = false;
        Uncover(manager);
        PopupManager* pm = manager.Get();
        if (result != Result::Success) {
            Toast(pm, "str_toast_load_fail");
            return;
        }
        // The player's request went with the popup: an answer for a closed one restores nothing.
        if (!p || p->isClosing() || !pm) {
            engine::LogError("Cloud load _ answered after its confirmation closed; not restored");
            Toast(pm, "str_toast_load_fail");
            return;
        }
        // This hides the confirmation too, so p is not used from here on. The popups are already
        // down when SetLoadData rejects the data, and just the toast tells the player.
        pm->HideAllPopup();
        if (!UserData::Instance().SetLoadData(data)) Toast(pm, "str_toast_load_fail");
    };
    try {
        CloudCalls::Get().LoadData(answer);
    } catch (const std::exception& e) {
        engine::LogError(std::string("Cloud load _ the request failed: ") + e.what());
        answer(Result::Failed, "");
    }
}

// Not held back by pending_: a save that is under way carries on, and a load that answers later
// finds the popup closing or gone.
void Popup_SaveLoad::OnClick_No() {
    PlayBlock();
    hidePopup();
}
