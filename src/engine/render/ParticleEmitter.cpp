/*
 * Simulates particles on the CPU and draws each as a quad. `Update` ages, moves and removes the
 * live ones, then emits new ones while playing; `Draw` only reads the result. `Play` and `Stop`
 * switch emission alone, so particles already out keep moving until their lifetime ends or
 * `OnDisable` clears them.
 */
#include "engine/render/ParticleEmitter.h"

#include <cmath>
#include <random>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteField.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Particles draw from their own generator so that effects never shift the game's seeded draws.
float Spread(float degrees) {
    // One generator with a fixed seed serves every emitter, so an emitter's angles depend on what
    // the others have drawn before it.
    static std::minstd_rand gen(12345);
    return std::uniform_real_distribution<float>(-degrees * 0.5f, degrees * 0.5f)(gen);
}

}  // namespace

void RegisterParticleEmitter() {
    TypeRegistry::Register<ParticleEmitter>("ParticleEmitter");
}

void ParticleEmitter::Play() {
    playing_ = true;
}

void ParticleEmitter::Stop() {
    playing_ = false;
    // Drops the fraction owed, so a later `Play` starts counting from zero.
    pending_ = 0;
}

void ParticleEmitter::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleEmitter::OnDisable() {
    Stop();
    particles_.clear();
}

void ParticleEmitter::Update() {
    const float dt = Time::deltaTime();
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= lifetime) {
            // The last particle fills the gap and `i` stays put, so the moved one is still aged in
            // this pass. Storage order is not kept.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.position += p.velocity * dt;
        ++i;
    }
    // Comes after the loop above so that a stopped emitter's particles still age and move.
    if (!playing_ || rate <= 0 || lifetime <= 0) return;
    // Fractions carry over between frames: at rate 10 and 0.016 s a frame adds 0.16, so the
    // seventh reaches 1.12, emits one and keeps 0.12.
    pending_ += rate * dt;
    const Vec2 origin = transform().position().xy();
    const float base = std::atan2(transform().up().y, transform().up().x);
    while (pending_ >= 1) {
        pending_ -= 1;
        // At the cap the particle is dropped but already paid for, so no burst follows when room
        // frees up.
        if (static_cast<int>(particles_.size()) >= maxParticles) continue;
        const float a = base + Spread(spreadAngle) * kDeg2Rad;
        particles_.push_back({origin, Vec2{std::cos(a), std::sin(a)} * speed, 0});
    }
}

void ParticleEmitter::Draw(DrawList& list) {
    if (particles_.empty()) return;
    const DrawSort key = sort();
    const Texture* tex = sprite ? sprite->texture : nullptr;
    // Without this a sprite lacking its texture would be drawn as flat squares.
    if (sprite && !tex) return;
    const Rect uv = sprite
                        ? sprite->UvOf({0, 0, static_cast<float>(sprite->w), static_cast<float>(sprite->h)})
                        : Rect{0, 0, 1, 1};
    // A sprite keeps its aspect: `size` is its height.
    const float aspect =
        sprite && sprite->h > 0 ? static_cast<float>(sprite->w) / static_cast<float>(sprite->h) : 1;
    for (const Particle& p : particles_) {
        const float t = lifetime > 0 ? Clamp01(p.age / lifetime) : 1;
        const float hh = Lerp(startSize, endSize, t) * 0.5f, hw = hh * aspect;
        if (hh <= 0) continue;
        const Vec2 c[4] = {p.position + Vec2{-hw, -hh}, p.position + Vec2{-hw, hh}, p.position + Vec2{hw, hh},
                           p.position + Vec2{hw, -hh}};
        list.AddQuad(tex, c, uv, Color::Lerp(startColor, endColor, t), key);
    }
}

// Only the settings are stored; live particles, `pending_` and `playing_` are not.
void ParticleEmitter::Serialize(Archive& ar) {
    Field(ar, "rate", rate);
    Field(ar, "lifetime", lifetime);
    Field(ar, "speed", speed);
    Field(ar, "spreadAngle", spreadAngle);
    Field(ar, "startSize", startSize);
    Field(ar, "endSize", endSize);
    Field(ar, "startColor", startColor);
    Field(ar, "endColor", endColor);
    Field(ar, "sprite", sprite);
    Field(ar, "maxParticles", maxParticles);
    Field(ar, "playOnAwake", playOnAwake);
    SerializeSorting(ar);
}

}  // namespace engine
