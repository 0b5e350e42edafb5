#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
struct Sprite;
class SpriteRenderer;
class Image;
}  // namespace engine

// Plays a list of sprites frame by frame on the sprite renderer (else the image) of its object, on scaled
// time: battle effects, the bomb's explosion and the frozen-monster overlay. `loopCount` passes (-1
// endless); when they are used up the end callback runs.
class Eff_SpriteAnimation : public engine::Component {
  public:
    std::vector<const engine::Sprite*> list_Sprite;
    float delay = 0.5f;
    int loopCount = -1;

    void RemoveAll_Sprite() { list_Sprite.clear(); }
    void AddSprite(const engine::Sprite* sprite) { list_Sprite.push_back(sprite); }
    // With `init`, back to the first frame and pass (starting the component if it has not started).
    void StartAni(bool init, std::function<void()> cb = nullptr);
    // Back to the first frame, not playing.
    void StopAni();
    void InitAni() { StopAni(); }
    void PauseAni() { isAni = false; }
    // Shows a sprite without touching the frame list.
    void SetSprite(const engine::Sprite* sprite);
    void SetDelay(float d) { delay = d; }
    float GetDelay() const { return delay; }
    bool IsPlaying() const { return isAni; }
    int GetFrame() const { return spriteCount; }

    void Serialize(engine::Archive& ar) override;
    void Start() override;
    void Update() override;

  private:
    void Reset();
    void TryStart();

    engine::SpriteRenderer* spRen = nullptr;
    engine::Image* img = nullptr;
    float timer = 0;
    int spriteCount = 0;
    bool isAni = false;
    int loop = 0;
    bool isStart = false;
    std::function<void()> endCB;
};
