/*
 * Plays shots by injecting pointer events and stepping the engine between them. PlayUntil
 * alternates WaitReady and Shoot, and both advance time through Frame, so nothing moves unless one
 * of them runs. WaitReady also fills the path that HashPath can later fold into one number.
 */
#include "support/BattleBot.h"

#include <cstring>

#include "battle/board/Ball.h"
#include "battle/field/GameField.h"
#include "battle/board/PegManager.h"
#include "battle/board/Peg_Map.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace testing_support {

engine::Vec2 BattleBot::ScreenPoint(engine::Vec3 world) {
    engine::Camera* cam = engine::Camera::main();
    engine::Vec3 s = cam ? cam->WorldToScreenPoint(world) : engine::Vec3{};
    return {s.x, s.y};
}

void BattleBot::Frame(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Frame(1.0 / 60.0);
}

bool BattleBot::IsReady() const {
    return pegs_.IsInit() && pegs_.GetPegState() == PegManager::E_PEGFIELD_STATE::READY;
}

void BattleBot::Shoot(engine::Vec3 aim, engine::Vec3 drag) {
    auto& input = engine::Input::Instance();
    input.InjectPointerDown(ScreenPoint(aim));
    // The press gets a frame of its own before the move or the release is injected.
    Frame();
    if (drag.x != 0 || drag.y != 0) {
        input.InjectPointerMove(ScreenPoint(aim + drag));
        Frame();
    }
    input.InjectPointerUp(ScreenPoint(aim + drag));
    Frame();
}

bool BattleBot::WaitReady(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (IsReady()) return true;
        Frame();
        // Sampled after the frame and only in this wait, so the frames that Shoot steps itself are
        // not in the path.
        if (recordPath && pegs_.ball && pegs_.ball->IsShoot()) {
            engine::Vec3 p = pegs_.ball->transform().position();
            path.push_back({p.x, p.y});
        }
    }
    // The last frame stepped may have made the board ready, and the loop has not looked since.
    return IsReady();
}

int BattleBot::PlayUntil(const std::function<bool()>& done, int maxTurns) {
    static constexpr float kAimX[] = {-2.6f, 0.0f, 2.6f, -1.3f, 1.3f, -0.6f, 0.6f};
    int shots = 0;
    while (shots < maxTurns && !done()) {
        if (!WaitReady()) break;
        // The shot that was still in play may have met the goal during the wait.
        if (done()) break;
        engine::Vec3 launch = pegs_.GetMap() ? pegs_.GetMap()->GetStartPos() : engine::Vec3{0, 1.2f, 0};
        // The counter outlives the call, so a later call goes on with the round: after three shots
        // the next offset is -1.3.
        float x = kAimX[turn_++ % (sizeof kAimX / sizeof kAimX[0])];
        Shoot({launch.x + x, launch.y - 2.5f, 0});
        ++shots;
    }
    return shots;
}

uint64_t HashPath(const std::vector<engine::Vec2>& path) {
    uint64_t h = 1469598103934665603ull;
    for (const auto& p : path) {
        uint32_t bits[2];
        std::memcpy(&bits[0], &p.x, 4);
        std::memcpy(&bits[1], &p.y, 4);
        for (uint32_t b : bits) {
            for (int i = 0; i < 4; ++i) {
                h ^= (b >> (8 * i)) & 0xFF;
                h *= 1099511628211ull;
            }
        }
    }
    return h;
}

}  // namespace testing_support
