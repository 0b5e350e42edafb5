/*
 * Keeps one process-wide link object, which Reset overwrites in place so references to it stay
 * valid, and falls back to the engine's main camera.
 */
#include "battle/GameSceneLink.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

GameSceneLink& GameSceneLink::Instance() {
    static GameSceneLink link;
    return link;
}

void GameSceneLink::Reset() {
    Instance() = GameSceneLink{};
}

bool GameSceneLink::IsBattleScene() {
    return engine::Scene::Active().name() == "GameScene";
}

engine::Camera* GameSceneLink::Camera() const {
    if (auto* c = mainCamera.Get()) return c;
    return engine::Camera::main();
}
