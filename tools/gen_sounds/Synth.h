#pragma once

#include <cstdint>
#include <vector>

// Small deterministic synthesis kit for placeholder sounds: oscillators, noise, one-pole filters and a tone
// renderer that adds enveloped, pitch-swept notes into a sample buffer (mono, -1..1, 44.1 kHz).
class Synth {
  public:
    static constexpr int kRate = 44100;

    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    struct Tone {
        Wave wave = Wave::Sine;
        double freq = 440;      // start frequency (Hz)
        double freqEnd = 0;     // end frequency of an exponential sweep; 0 = no sweep
        double start = 0;       // seconds
        double length = 0.1;    // seconds the note is held
        double attack = 0.003;  // seconds
        double decay = 0;       // exponential decay time constant while held (s); 0 = flat
        double release = 0.03;  // seconds after `length`
        double gain = 0.5;
        double duty = 0.5;     // square duty cycle
        double vibratoHz = 0;  // pitch wobble
        double vibratoCents = 0;
        double cutoff = 0;  // one-pole low-pass on the tone (Hz); 0 = off
        bool wrap = false;  // samples past the buffer end continue at its start (music loops)
    };

    explicit Synth(std::uint32_t seed = 1);

    // Adds the tone into `out`, growing it when the tone ends later (unless it wraps).
    void Add(std::vector<float>& out, const Tone& tone);

    // Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
    static double NoteHz(int midi);
    // Scales the buffer so its largest magnitude becomes `peak`; soft-clips first.
    static void Normalize(std::vector<float>& samples, float peak);
    // Fades the last `seconds` of a one-shot sound to silence, so it never ends on a click.
    static void FadeOut(std::vector<float>& samples, double seconds);

    float NoiseSample();

  private:
    std::uint32_t state_;
};
