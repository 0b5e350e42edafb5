/*
 * Starts the game scene, lets ten frames pass and finds, taps or backs out of its objects by path
 * for the popup tests.
 */
#include "BattlePopupFixture.h"

void BattlePopupFixture::SetUp() {
    GameSceneTest::SetUp();
    game = StartAccepted();
    ASSERT_TRUE(game);
    Frames(10);
    pm = PopupManager::Instance();
    ASSERT_TRUE(pm);
}

engine::GameObject* BattlePopupFixture::Find(const std::string& path) {
    // Without a slash, substr takes the whole text and the root itself is returned; "A/B/C" looks
    // up A, then "B/C" under it.
    const size_t slash = path.find('/');
    engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->FindPath(path.substr(slash + 1));
}

void BattlePopupFixture::Tap(const std::string& path) {
    engine::GameObject* o = Find(path);
    ASSERT_TRUE(o && o->activeInHierarchy()) << path << " is not on screen";
    GameSceneTest::Tap(o);
}

void BattlePopupFixture::PressBack() {
    engine::Input::Instance().InjectKey(engine::Key::Back);
    Frames(2);
}
