/*
 * Starts the real game for popup tests, runs ten frames, and injects Back key presses.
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

void BattlePopupFixture::PressBack() {
    engine::Input::Instance().InjectKey(engine::Key::Back);
    Frames(2);
}
