/*
 * Builds the effect sounds by layering short tones into a sample buffer. A typical recipe creates
 * a Synth with a fixed seed, adds its tones, and passes the buffer to Finish for the fade and
 * final level. Bell and Explosion are shared layers that leave finishing to their callers. The
 * seed affects only noise tones, and together with the order of Add calls it makes the noise
 * repeatable. SoundEffects::All pairs the recipes with names, and main runs the chosen ones.
 */
#include "SoundEffects.h"

#include <cmath>

#include "Synth.h"

namespace {

using Wave = Synth::Wave;
using Tone = Synth::Tone;

// Shared peak level of the finished effects; tone gains therefore set the balance inside a sound,
// not its final loudness.
constexpr float kPeak = 0.85f;

// Fading comes before normalizing so that the peak is measured on what remains after the fade.
// Normalize also soft-clips, so a buffer should pass through here once, after its last layer is
// added.
std::vector<float> Finish(std::vector<float> s, double fade = 0.01) {
    Synth::FadeOut(s, fade);
    Synth::Normalize(s, kPeak);
    return s;
}

std::vector<float> Block() {
    Synth syn(11);
    std::vector<float> s;
    // The values follow the field order of Tone: wave, freq, freqEnd, start, length, attack,
    // decay, release, gain, then duty. Reordering that struct would silently change these sounds.
    syn.Add(s, {Wave::Sine, 1400, 700, 0, 0.05, 0.001, 0.018, 0.02, 0.8});
    syn.Add(s, {Wave::Square, 700, 500, 0, 0.03, 0.001, 0.012, 0.015, 0.12, 0.25});
    return Finish(s);
}

std::vector<float> BallShoot() {
    Synth syn(12);
    std::vector<float> s;
    // Noise has no pitch, so the frequency of 1 is only a filler; the cutoff shapes its colour
    // instead.
    Tone whoosh{Wave::Noise, 1, 0, 0, 0.22, 0.02, 0.09, 0.06, 0.6};
    whoosh.cutoff = 2600;
    syn.Add(s, whoosh);
    syn.Add(s, {Wave::Sine, 260, 620, 0, 0.12, 0.004, 0.06, 0.05, 0.7});
    return Finish(s, 0.03);
}

std::vector<float> BigStone() {
    Synth syn(13);
    std::vector<float> s;
    Tone rumble{Wave::Noise, 1, 0, 0, 0.45, 0.04, 0.2, 0.12, 0.9};
    rumble.cutoff = 700;
    syn.Add(s, rumble);
    syn.Add(s, {Wave::Sine, 110, 55, 0, 0.4, 0.01, 0.2, 0.12, 0.9});
    // Starts 20 ms late and falls from 220 to 90 Hz, adding a higher layer above the deep sine.
    syn.Add(s, {Wave::Triangle, 220, 90, 0.02, 0.2, 0.005, 0.08, 0.06, 0.3});
    return Finish(s, 0.05);
}

std::vector<float> MonsterHit() {
    Synth syn(14);
    std::vector<float> s;
    syn.Add(s, {Wave::Sine, 240, 70, 0, 0.12, 0.001, 0.05, 0.04, 0.9});
    // A half-millisecond attack and 15 ms decay confine the noise to the moment of impact, while
    // the falling sine carries the body.
    Tone crack{Wave::Noise, 1, 0, 0, 0.04, 0.0005, 0.015, 0.02, 0.5};
    crack.cutoff = 3500;
    syn.Add(s, crack);
    syn.Add(s, {Wave::Square, 180, 90, 0, 0.05, 0.001, 0.02, 0.02, 0.15, 0.3});
    return Finish(s);
}

std::vector<float> CharacterHit() {
    Synth syn(15);
    std::vector<float> s;
    syn.Add(s, {Wave::Square, 330, 140, 0, 0.16, 0.002, 0.08, 0.06, 0.35, 0.5});
    syn.Add(s, {Wave::Sine, 160, 60, 0, 0.18, 0.001, 0.08, 0.05, 0.8});
    Tone crunch{Wave::Noise, 1, 0, 0, 0.08, 0.001, 0.03, 0.03, 0.45};
    crunch.cutoff = 2500;
    syn.Add(s, crunch);
    return Finish(s, 0.03);
}

// Stacks three sine partials. The upper ones are quieter and decay faster, so the note starts
// bright and mellows; 2.01 puts the second slightly off the octave. Hold times scale with the
// decay: the fundamental is held for three time constants and has dropped to about 5% when its
// release begins. The decay must be above zero, since zero would mean a flat envelope.
void Bell(Synth& syn, std::vector<float>& s, int midi, double at, double decay, double gain) {
    const double f = Synth::NoteHz(midi);
    syn.Add(s, {Wave::Sine, f, 0, at, decay * 3, 0.001, decay, 0.02, gain});
    syn.Add(s, {Wave::Sine, f * 2.01, 0, at, decay * 2, 0.001, decay * 0.5, 0.02, gain * 0.3});
    syn.Add(s, {Wave::Sine, f * 3.0, 0, at, decay * 1.5, 0.001, decay * 0.3, 0.02, gain * 0.12});
}

std::vector<float> PinTouch() {
    Synth syn(16);
    std::vector<float> s;
    Bell(syn, s, 91, 0, 0.035, 0.7);  // G6
    return Finish(s);
}

std::vector<float> PinCritical() {
    Synth syn(17);
    std::vector<float> s;
    Bell(syn, s, 88, 0, 0.06, 0.6);     // E6
    Bell(syn, s, 95, 0.05, 0.09, 0.6);  // B6
    // Joins the second bell at 0.05 s. The trailing values are a 25% duty cycle and a 7 Hz vibrato
    // of 30 cents.
    syn.Add(s, {Wave::Square, Synth::NoteHz(100), 0, 0.05, 0.12, 0.002, 0.05, 0.05, 0.06, 0.25, 7, 30});
    return Finish(s, 0.04);
}

std::vector<float> PinRefresh() {
    Synth syn(18);
    std::vector<float> s;
    const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    // Notes start 60 ms apart but ring for about 230 ms, so they overlap into a chord.
    for (int k = 0; k < 4; ++k) Bell(syn, s, notes[k], 0.06 * k, 0.07, 0.5);
    return Finish(s, 0.05);
}

// Returns the raw mix without Finish, so MeteorHit can add debris before the single fade and soft
// clip. The bright and dull noise layers draw successive values from one generator and so are not
// copies of each other. Noise sets the duration, length + 0.1 s; the boom ends earlier, falling to
// 45% of its starting pitch.
std::vector<float> Explosion(std::uint32_t seed, double length, double boomHz, double gain) {
    Synth syn(seed);
    std::vector<float> s;
    Tone blast{Wave::Noise, 1, 0, 0, length, 0.002, length * 0.3, 0.1, 0.9};
    blast.cutoff = 2200;
    syn.Add(s, blast);
    Tone dull{Wave::Noise, 1, 0, 0, length, 0.01, length * 0.45, 0.1, 0.8};
    dull.cutoff = 400;
    syn.Add(s, dull);
    syn.Add(s, {Wave::Sine, boomHz, boomHz * 0.45, 0, length * 0.7, 0.002, length * 0.3, 0.08, gain});
    return s;
}

std::vector<float> Bomb() {
    return Finish(Explosion(19, 0.8, 90, 1.0), 0.1);
}

std::vector<float> Healing() {
    Synth syn(20);
    std::vector<float> s;
    const int notes[] = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
    for (int k = 0; k < 5; ++k) {
        Tone t{Wave::Triangle, Synth::NoteHz(notes[k]), 0, 0.07 * k, 0.25, 0.01, 0.2, 0.15, 0.45};
        t.vibratoHz = 6;
        t.vibratoCents = 12;
        syn.Add(s, t);
        // A quiet sine one octave up, without vibrato, doubles the note.
        syn.Add(s, {Wave::Sine, Synth::NoteHz(notes[k] + 12), 0, 0.07 * k, 0.2, 0.01, 0.1, 0.1, 0.12});
    }
    return Finish(s, 0.08);
}

std::vector<float> Lightning() {
    Synth syn(21);
    std::vector<float> s;
    syn.Add(s, {Wave::Saw, 2400, 180, 0, 0.16, 0.001, 0.08, 0.03, 0.35});
    // Crackle: short noise bursts at uneven gaps.
    double at = 0.0;
    for (int k = 0; k < 14; ++k) {
        // Lengths cycle through 12, 22 and 32 ms while the gain falls from 0.8 to 0.28 at k = 13;
        // more than 20 bursts would take it below zero.
        Tone burst{Wave::Noise, 1, 0, at, 0.012 + 0.01 * (k % 3), 0.0005, 0.01, 0.005, 0.8 - 0.04 * k};
        burst.cutoff = 6000;
        syn.Add(s, burst);
        // (k * 7) % 5 runs 0, 2, 4, 1, 3, giving start-to-start gaps of 18, 42, 66, 30 and 54 ms
        // before repeating. The pattern sounds irregular but is identical on every run.
        at += 0.018 + 0.012 * ((k * 7) % 5);
    }
    Tone rumble{Wave::Noise, 1, 0, 0.05, 0.5, 0.05, 0.25, 0.15, 0.6};
    rumble.cutoff = 300;
    syn.Add(s, rumble);
    return Finish(s, 0.08);
}

std::vector<float> MeteorCome() {
    Synth syn(22);
    std::vector<float> s;
    // With decay 0 the level stays flat while the pitch falls over length plus release, 1.1 s in
    // total.
    Tone whistle{Wave::Sine, 1800, 320, 0, 1.0, 0.05, 0, 0.1, 0.45};
    whistle.vibratoHz = 9;
    whistle.vibratoCents = 25;
    syn.Add(s, whistle);
    // The 0.8 s attack makes the roar swell for most of the sound as the whistle drops.
    Tone roar{Wave::Noise, 1, 0, 0, 1.0, 0.8, 0, 0.1, 0.5};
    roar.cutoff = 600;
    syn.Add(s, roar);
    return Finish(s, 0.06);
}

std::vector<float> MeteorHit() {
    std::vector<float> s = Explosion(23, 1.0, 70, 1.0);
    Synth syn(24);
    for (int k = 0; k < 8; ++k) {
        // The last burst starts at 0.64 s and ends by 0.67 s, inside the 1.1 s explosion, so
        // debris never lengthens the buffer.
        Tone debris{Wave::Noise, 1, 0, 0.15 + 0.07 * k, 0.02, 0.001, 0.01, 0.01, 0.18};
        debris.cutoff = 4000;
        syn.Add(s, debris);
    }
    return Finish(s, 0.12);
}

std::vector<float> SkillSelect() {
    Synth syn(25);
    std::vector<float> s;
    syn.Add(s, {Wave::Square, Synth::NoteHz(79), 0, 0, 0.1, 0.002, 0.08, 0.04, 0.3, 0.25});
    Bell(syn, s, 79, 0, 0.08, 0.4);
    // Begins at 0.11 s, while the first note is still in its release until 0.14 s, so the two
    // notes join without a gap.
    syn.Add(s, {Wave::Square, Synth::NoteHz(86), 0, 0.11, 0.25, 0.002, 0.15, 0.08, 0.3, 0.25});
    Bell(syn, s, 86, 0.11, 0.15, 0.45);
    return Finish(s, 0.06);
}

std::vector<float> RoadRelic() {
    Synth syn(26);
    std::vector<float> s;
    const int notes[] = {72, 79, 84, 88, 91};  // C5 G5 C6 E6 G6
    for (int k = 0; k < 5; ++k)
        syn.Add(s, {Wave::Square, Synth::NoteHz(notes[k]), 0, 0.055 * k, 0.09, 0.002, 0.1, 0.05, 0.22, 0.25});
    // (k * 5) % 12 yields 0, 5, 10, 3, 8, 1, scattering the bells within the octave above note 96.
    for (int k = 0; k < 6; ++k) Bell(syn, s, 96 + (k * 5) % 12, 0.25 + 0.05 * k, 0.05, 0.2);
    return Finish(s, 0.08);
}

std::vector<float> Reward() {
    Synth syn(27);
    std::vector<float> s;
    const int lead[] = {72, 76, 79};  // C5 E5 G5
    // Each note lasts 70 ms plus a 20 ms release, exactly the 90 ms spacing, so the notes do not
    // overlap.
    for (int k = 0; k < 3; ++k)
        syn.Add(s, {Wave::Square, Synth::NoteHz(lead[k]), 0, 0.09 * k, 0.07, 0.003, 0, 0.02, 0.3, 0.5});
    const int chord[] = {84, 88, 91};  // C6 E6 G6
    for (int n : chord) {
        Tone t{Wave::Square, Synth::NoteHz(n), 0, 0.3, 0.7, 0.005, 0.6, 0.25, 0.18, 0.25};
        t.vibratoHz = 5.5;
        t.vibratoCents = 15;
        syn.Add(s, t);
    }
    syn.Add(s, {Wave::Triangle, Synth::NoteHz(60), 0, 0.3, 0.7, 0.005, 0.6, 0.25, 0.45});
    return Finish(s, 0.1);
}

}  // namespace

// Stores the functions without calling them, so listing the effects costs no synthesis. The names
// serve as file names and as command-line arguments.
std::vector<SoundEffects::Recipe> SoundEffects::All() {
    return {
        {"sfx_block", Block},
        {"sfx_ball_shoot", BallShoot},
        {"sfx_skill_bigstone", BigStone},
        {"sfx_m_hit", MonsterHit},
        {"sfx_c_hit", CharacterHit},
        {"sfx_pin_touch", PinTouch},
        {"sfx_pin_critical", PinCritical},
        {"sfx_pin_refresh", PinRefresh},
        {"sfx_skill_bomb", Bomb},
        {"sfx_skill_healing", Healing},
        {"sfx_skill_lightning", Lightning},
        {"sfx_skill_meteor_come", MeteorCome},
        {"sfx_skill_meteor_hit", MeteorHit},
        {"sfx_skill_select", SkillSelect},
        {"sfx_road_relic", RoadRelic},
        {"sfx_reward", Reward},
    };
}
