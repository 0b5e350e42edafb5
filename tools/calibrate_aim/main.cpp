// Prints where the first shot of stage 101 leaves the board for a grid of aim points, to place the aim
// hints and tune the boards. Runs the real game scene headless; asserts nothing.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/GameScene.h"
#include "battle/board/Ball.h"
#include "battle/board/PegManager.h"
#include "battle/field/GameField.h"
#include "battle/units/Player.h"
#include "core/PopupManager.h"
#include "popups/MetaPopups.h"
#include "tools/ToolsTypes.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/resources/SceneLoader.h"
#include "engine/ui/UiSystem.h"
#include "profile/ProfileSetup.h"
#include "profile/UserData.h"
#include "services/Orvel_Backend.h"
#include "services/ServiceSetup.h"

namespace {

// Advances the game by a fixed step whatever the wall clock says, so 600 frames are 10 seconds of
// game time.
void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Frame(1.0 / 60.0);
}

bool Ready(PegManager& pegs) {
    return pegs.IsInit() && pegs.GetPegState() == PegManager::E_PEGFIELD_STATE::READY;
}

// Tests before each frame, so a field that is already ready returns at once with no frame run and
// nothing recorded. The path gets one position per frame, and only while the ball exists and is in
// flight.
bool WaitReady(PegManager& pegs, int maxFrames, std::vector<engine::Vec3>* path = nullptr) {
    for (int i = 0; i < maxFrames && !Ready(pegs); ++i) {
        Frames(1);
        if (path && pegs.ball && pegs.ball->IsShoot()) path->push_back(pegs.ball->transform().position());
    }
    return Ready(pegs);
}

// Needs the main camera, so call it only once the scene is loaded. The depth is dropped because
// the pointer input takes two coordinates.
engine::Vec2 Screen(engine::Vec3 world) {
    engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace

int main() {
    // The process id keeps runs at the same time out of each other's data.
    const auto dataDir = std::filesystem::temp_directory_path() / ("calibrate_aim_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    RegisterToolsTypes();
    MetaPopups::Install();
    engine::Prefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    ServiceSetup setup;
    setup.dataDir = dataDir;
    ServiceSetup::Install(setup);
    engine::SceneLoader::Install();
    engine::UiSystem::Install();
    engine::RendererOptions ro;
    ro.mode = engine::RendererOptions::Mode::Headless;
    ro.width = 450;
    ro.height = 800;
    auto renderer = engine::Renderer::Create(ro);
    // Taken out of the frame loop but kept alive until after the runtime is reset.
    if (renderer) engine::Runtime::RemoveSystem(renderer.get());  // nothing is drawn

    engine::Prefs::SetInt("TERM", 99);
    std::string error;
    int status = 0;
    GameScene* game = nullptr;
    // The instance is asked for only after a successful load. On failure game stays null, which
    // skips both the wait and the shots but still reaches the teardown below.
    if (!engine::Scene::Load("GameScene", &error) || !(game = GameScene::Instance())) {
        std::fprintf(stderr, "calibrate_aim: %s\n", error.c_str());
        status = 1;
    }
    for (int i = 0; game && !game->isLoadComplete && i < 600; ++i) {
        Frames(1);
        // Lets real time pass as well as game time: the 600 tries last at least 1.2 seconds.
        usleep(2000);
    }
    if (game && game->isLoadComplete) {
        PegManager& pegs = *game->pegManager;
        // Nine columns by two heights give 18 shots, each from a newly started stage so that one
        // shot does not change the board for the next.
        for (float ax : {-2.4f, -2.2f, -2.0f, -1.8f, 0.0f, 1.8f, 2.0f, 2.2f, 2.4f}) {
            for (float ay : {-7.45f, -3.0f}) {
                PopupManager::Instance()->HideAllPopup();
                Frames(3);
                UserData::Instance().StageData().RemoveStageData();
                game->StartGame(1, 101, false);
                WaitReady(pegs, 600);
                game->gameField->ReadyStageRoad();
                WaitReady(pegs, 600);
                game->gameField->player->SetRevive(100);
                // The heights in the grid are offsets from 1.2: -7.45 aims at world y -6.25 and
                // -3.0 at -1.8. The printed line shows the offset, not the world height.
                const engine::Vec2 at = Screen({ax, 1.2f + ay, 0});
                engine::Input::Instance().InjectPointerDown(at);
                Frames(1);
                engine::Input::Instance().InjectPointerUp(at);
                // The release gets a frame of its own before the wait, since WaitReady returns at
                // once with an empty path while the field still reports ready.
                Frames(1);
                std::vector<engine::Vec3> path;
                WaitReady(pegs, 600, &path);
                // Keeps the x of the last recorded point above y -6.3. Points (1.4, -6.0) and then
                // (1.6, -6.5) give 1.4; 99 means that no point was above the line.
                float lastX = 99;
                for (const auto& p : path)
                    if (p.y > -6.3f) lastX = p.x;
                std::printf("aim %.2f %.2f -> x %.2f frames %zu stage %d\n", ax, ay, lastX, path.size(),
                            UserData::Instance().StageData().GetStage());
            }
        }
    } else if (game) {
        std::fprintf(stderr, "calibrate_aim: the game did not start: %s\n", game->loadError().c_str());
        status = 1;
    }
    Orvel_Backend::Shutdown();
    engine::Runtime::Reset();
    renderer.reset();
    ProfileSetup::Unbind();
    engine::Prefs::Install(nullptr);
    // Removed last, after the services that were given this folder are shut down.
    std::filesystem::remove_all(dataDir);
    return status;
}
