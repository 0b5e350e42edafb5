/*
 * Builds the animated reward cells of the run-end popups and runs their shared exit to the lobby.
 * The exit is a chain of two fades whose steps run in callbacks, so what they need travels in the
 * captures.
 */
#include "battle/popups/RunResult.h"

#include "battle/GameScene.h"
#include "core/PopupManager.h"
#include "core/RewardData.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTween.h"
#include "profile/Item_Reward.h"

Item_Reward* RunResult::AddIcon(const std::string& itemTemplate, engine::GameObject* parent,
                                const RewardData& reward, float delay) {
    engine::GameObject* go = engine::Templates::Instantiate(itemTemplate, parent);
    Item_Reward* item = go ? go->GetComponent<Item_Reward>() : nullptr;
    if (!item) {
        engine::LogErrorOnce("RunResult.Item", "RunResult: no reward cell template at " + itemTemplate);
        // An instance without the Item_Reward component is removed, so no empty cell stays in the
        // list. Callers get null and have to allow for it.
        if (go) engine::GameObject::Destroy(go);
        return nullptr;
    }
    item->SetInfo(reward);
    // Set at once and not by the tween, so the cell stays invisible during `delay`.
    go->transform().SetLocalScale({0, 0, 0});
    engine::TransformTween::Scale(go->transform(), {1, 1, 1}, 0.2f)
        .SetDelay(delay)
        .SetEase(engine::Ease::OutBack);
    return item;
}

void RunResult::ReturnToLobby(int gold, int exp, bool isFirstGame, std::function<void()> afterFade,
                              std::function<void()> beforeReward) {
    PopupManager* pm = PopupManager::Instance();
    if (!pm) return;
    // Everything is captured by value, because HideAllPopup closes the calling popup before the
    // later steps run. The scene is looked up afresh in each step for the same caution.
    pm->ShowFade(true, 0, [gold, exp, isFirstGame, afterFade, beforeReward] {
        PopupManager* m = PopupManager::Instance();
        m->HideAllPopup();
        if (GameScene* scene = GameScene::Instance()) scene->SetLobby(true);
        m->ShowFade(false, 1, [gold, exp, isFirstGame, afterFade, beforeReward] {
            if (beforeReward) beforeReward();
            if (GameScene* scene = GameScene::Instance()) scene->SetIngameReward(gold, exp, isFirstGame);
            if (afterFade) afterFade();
        });
    });
}
