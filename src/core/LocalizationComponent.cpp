/*
 * Fills the label beside the component from the text table by two routes: OnEnable when the table
 * is already loaded, and a routine begun in Start that waits for it. Both end in SetLocalize,
 * whose flag stops OnEnable from looking the text up again.
 */
#include "core/LocalizationComponent.h"

#include "core/CoreTypes.h"
#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"

void RegisterLocalizationComponent() {
    engine::TypeRegistry::Register<LocalizationComponent>("LocalizationComponent");
}

void LocalizationComponent::SetLocalize() {
    if (engine::Text* label = gameObject()->GetComponent<engine::Text>())
        label->SetText(LocalizationManager::Instance().GetLocal(key));
    // Set even when the object has no Text, so OnEnable does not try again.
    isLocalSet = true;
}

void LocalizationComponent::SetLocalizeAll(engine::GameObject* root, bool includeInactive) {
    if (!root) return;
    for (LocalizationComponent* c : root->GetComponentsInChildren<LocalizationComponent>(includeInactive))
        c->SetLocalize();
}

void LocalizationComponent::OnEnable() {
    if (!isLocalSet && LocalizationManager::Instance().IsLoad()) SetLocalize();
}

void LocalizationComponent::Start() {
    StartRoutine(WaitForTable());
}

engine::Routine LocalizationComponent::WaitForTable() {
    co_await engine::WaitUntil{[] { return LocalizationManager::Instance().IsLoad(); }};
    // Runs without looking at isLocalSet: a label OnEnable has filled is written again.
    SetLocalize();
}

void LocalizationComponent::Serialize(engine::Archive& ar) {
    engine::Field(ar, "key", key);
}
