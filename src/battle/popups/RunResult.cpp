#include "battle/popups/RunResult.h"

#include "battle/GameScene.h"
#include "core/BigInt.h"
#include "core/GameResources.h"
#include "core/PopupManager.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/GameManager.h"

engine::GameObject* RunResult::AddIcon(const std::string& itemTemplate, engine::GameObject* parent, int type,
                                       int idx, const BigInt& amount, float delay) {
    engine::GameObject* go = engine::Templates::Instantiate(itemTemplate, parent);
    if (!go) return nullptr;
    if (engine::GameObject* icon = go->FindChild("Icon"))
        if (auto* img = icon->GetComponent<engine::Image>())
            img->SetSprite(GameResources::GetUISprite(GameManager::GetRewardIcon(type, idx)));
    if (engine::GameObject* count = go->FindChild("Count"))
        if (auto* text = count->GetComponent<engine::Text>()) text->SetText(amount.ToString());
    go->transform().SetLocalScale({0, 0, 0});
    engine::TransformTween::Scale(go->transform(), {1, 1, 1}, 0.2f)
        .SetDelay(delay)
        .SetEase(engine::Ease::OutBack);
    return go;
}

void RunResult::ReturnToLobby(int gold, int exp, bool isFirstGame, std::function<void()> afterFade) {
    PopupManager* pm = PopupManager::Instance();
    if (!pm) return;
    pm->ShowFade(true, 0, [gold, exp, isFirstGame, afterFade] {
        PopupManager* m = PopupManager::Instance();
        m->HideAllPopup();
        if (GameScene* scene = GameScene::Instance()) scene->SetLobby(true);
        m->ShowFade(false, 1, [gold, exp, isFirstGame, afterFade] {
            if (GameScene* scene = GameScene::Instance()) scene->SetIngameReward(gold, exp, isFirstGame);
            if (afterFade) afterFade();
        });
    });
}
