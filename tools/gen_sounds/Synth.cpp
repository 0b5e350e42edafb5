/*
 * Turns Tone descriptions into samples and mixes them by addition. For each sample, Add computes
 * an envelope and a momentary frequency, reads the waveform at a running phase, filters it and
 * adds it to the buffer. The generator state is the only data kept between calls, so noise depends
 * on the seed and on the noise drawn earlier. Sums may exceed 1 until Normalize brings them into
 * range.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// Band-limited step correction, removes most of the aliasing of naive square and saw waves.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

// Zero is replaced because xorshift would stay at zero forever.
Synth::Synth(std::uint32_t seed) : state_(seed == 0 ? 1u : seed) {}

float Synth::NoiseSample() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The low 24 bits fit a float exactly and map to -1 up to just below 1.
    return static_cast<float>(state_ & 0xFFFFFFu) / static_cast<float>(0x800000u) - 1.0f;
}

double Synth::NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Without wrap the buffer grows as needed and never shrinks. With wrap it must already have its
// final, nonzero size, because positions are taken modulo that size.
void Synth::Add(std::vector<float>& out, const Tone& t) {
    const long first = std::lround(t.start * kRate);
    const long held = std::max(1L, std::lround(t.length * kRate));
    const long total = held + std::lround(t.release * kRate);
    if (!t.wrap && static_cast<long>(out.size()) < first + total)
        out.resize(static_cast<std::size_t>(first + total), 0.0f);
    double phase = 0;
    double lp = 0;
    const double lpCoef = t.cutoff > 0 ? 1.0 - std::exp(-kTau * t.cutoff / kRate) : 1.0;
    for (long i = 0; i < total; ++i) {
        const double time = static_cast<double>(i) / kRate;
        // Envelope: linear attack, exponential decay while held, linear release after.
        double env = t.attack > 0 ? std::min(1.0, time / t.attack) : 1.0;
        if (t.decay > 0) env *= std::exp(-time / t.decay);
        if (i >= held) {
            // Release starts from the level reached at the end of the hold, avoiding a click. With
            // length 0.12 and decay 0.06 that is exp(-2), about 0.135; the last factor covers a
            // hold shorter than the attack.
            const double heldEnd = t.decay > 0 ? std::exp(-t.length / t.decay) : 1.0;
            const double r = static_cast<double>(i - held) / std::max(1.0, t.release * kRate);
            env = heldEnd * std::max(0.0, 1.0 - r) * std::min(1.0, t.length / std::max(t.attack, 1e-9));
        }
        double f = t.freq;
        if (t.freqEnd > 0)
            f = t.freq * std::pow(t.freqEnd / t.freq, std::min(1.0, time / (t.length + t.release)));
        if (t.vibratoHz > 0)
            f *= std::pow(2.0, t.vibratoCents / 1200.0 * std::sin(kTau * t.vibratoHz * time));
        const double dt = f / kRate;
        double v = 0;
        switch (t.wave) {
            case Wave::Sine:
                v = std::sin(kTau * phase);
                break;
            case Wave::Square:
                v = phase < t.duty ? 1.0 : -1.0;
                v += PolyBlep(phase, dt);
                // Shifts the phase so the falling edge at duty lands on 0, where PolyBlep expects
                // a step.
                v -= PolyBlep(std::fmod(phase + 1.0 - t.duty, 1.0), dt);
                v -= 2.0 * t.duty - 1.0;  // a narrow pulse sits off centre; keep it on zero
                break;
            case Wave::Triangle:
                v = 1.0 - 4.0 * std::fabs(phase - 0.5);
                break;
            case Wave::Saw:
                // Subtracted because the saw jumps down at the wrap, whereas the square rises
                // there.
                v = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
                break;
            case Wave::Noise:
                v = NoiseSample();
                break;
        }
        // Accumulating phase keeps the wave continuous while sweep and vibrato change the
        // frequency.
        phase += dt;
        phase -= std::floor(phase);
        lp += (v - lp) * lpCoef;
        const double s = (t.cutoff > 0 ? lp : v) * env * t.gain;
        long at = first + i;
        if (t.wrap) at %= static_cast<long>(out.size());
        if (at >= 0 && at < static_cast<long>(out.size()))
            out[static_cast<std::size_t>(at)] += static_cast<float>(s);
    }
}

void Synth::Normalize(std::vector<float>& samples, float peak) {
    float top = 0;
    for (float& s : samples) {
        // tanh squeezes loud peaks more than quiet parts: 1 becomes 0.76 and 2 becomes 0.96.
        s = std::tanh(s);
        top = std::max(top, std::fabs(s));
    }
    // A silent or empty buffer has no peak to divide by.
    if (top <= 0) return;
    const float k = peak / top;
    for (float& s : samples) s *= k;
}

void Synth::FadeOut(std::vector<float>& samples, double seconds) {
    // Capped so that a fade longer than the sound covers all of it.
    const std::size_t n = std::min(samples.size(), static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < n; ++i)
        samples[samples.size() - n + i] *= static_cast<float>(n - i) / static_cast<float>(n);
}
