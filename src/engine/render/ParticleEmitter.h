#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SortedRenderer.h"

namespace engine {

struct Sprite;

// A minimal emitter on scaled time: `rate` particles a second leave the object's position in world space,
// in a random direction within `spreadAngle` degrees around the object's up, and live `lifetime` seconds;
// size and colour run from start to end over each particle's life. Without a sprite particles are flat
// squares. Deactivating the object removes its particles; activating it plays again when `playOnAwake`.
class ParticleEmitter : public SortedRenderer {
  public:
    float rate = 10;
    float lifetime = 1;
    float speed = 1;
    float spreadAngle = 360;
    float startSize = 0.2f, endSize = 0;
    Color startColor = Color::White(), endColor = Color::White().WithAlpha(0);
    const Sprite* sprite = nullptr;
    int maxParticles = 200;
    bool playOnAwake = true;

    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Removes every live particle.
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(DrawList& list) override;
    void Serialize(Archive& ar) override;

  private:
    struct Particle {
        Vec2 position, velocity;
        float age;
    };
    std::vector<Particle> particles_;
    float pending_ = 0;
    bool playing_ = false;
};

}  // namespace engine
