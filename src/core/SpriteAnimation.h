#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
struct Sprite;
class SpriteRenderer;
class Image;
}  // namespace engine

// Plays a list of sprites frame by frame on the sprite renderer of its object, or on its image when it has
// no renderer, `delay` seconds a frame on scaled time (twice as fast at double speed, still during pause).
// After `loopCount` passes (-1: endless) the last frame stays, playing stops, and the end callback runs
// once.
class SpriteAnimation : public engine::Component {
  public:
    std::vector<const engine::Sprite*> list_Sprite;
    float delay = 0.5f;
    int loopCount = -1;
    engine::Ref<engine::SpriteRenderer> spRen;
    engine::Ref<engine::Image> img;
    float timer = 0;
    int spriteCount = 0;
    bool isAni = false;
    int loop = 0;
    bool isStart = false;
    std::function<void()> endCB;

    void RemoveAll_Sprite() { list_Sprite.clear(); }
    void AddSprite(const engine::Sprite* sprite) { list_Sprite.push_back(sprite); }
    // With `init`, from the first frame and pass (showing frame 0 at once when there are frames).
    void StartAni(bool init, std::function<void()> cb = nullptr);
    // Back to the first frame, not playing. On a component that has not started yet, starts it (playing)
    // when it has frames and a renderer or image.
    void StopAni();
    void InitAni() { StopAni(); }
    void PauseAni() { isAni = false; }
    // Shows one sprite without touching the frame list.
    void SetSprite(const engine::Sprite* sprite);
    void SetDelay(float value) { delay = value; }
    float GetDelay() const { return delay; }

    void Start() override;
    void Update() override;
    void Serialize(engine::Archive& ar) override;

  private:
    void Reset();
    void TryStart();
};
