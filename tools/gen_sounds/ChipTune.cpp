/*
 * Renders a song written as step patterns into one buffer of samples meant to loop. Render splits
 * the patterns into steps, fixes the buffer length from the longest one, and then adds a tone for
 * each note and drum hit. Voice and Drum describe how these sound, while Synth mixes them into the
 * buffer. All parts share the same step grid, so their patterns must be equally long.
 */
#include "ChipTune.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "Synth.h"

namespace {

using Wave = Synth::Wave;
using Tone = Synth::Tone;

std::vector<std::string> Steps(const std::string& pattern) {
    std::vector<std::string> steps;
    std::istringstream in(pattern);
    std::string s;
    while (in >> s) steps.push_back(s);
    return steps;
}

// Start and length are in seconds. Fields that an instrument doesn't set keep the defaults of
// Tone.
Tone Voice(ChipTune::Instrument instrument, double hz, double start, double length, double gain) {
    Tone t;
    t.freq = hz;
    t.start = start;
    t.length = length;
    t.gain = gain;
    t.wrap = true;
    switch (instrument) {
        case ChipTune::Instrument::Lead:
            t.wave = Wave::Square;
            t.duty = 0.25;
            t.attack = 0.005;
            t.decay = 0.6;
            t.release = 0.06;
            t.vibratoHz = 5.5;
            t.vibratoCents = 10;
            t.cutoff = 6000;
            break;
        case ChipTune::Instrument::Arp:
            t.wave = Wave::Square;
            t.duty = 0.125;
            t.attack = 0.002;
            t.decay = 0.06;
            t.release = 0.02;
            t.cutoff = 5000;
            break;
        case ChipTune::Instrument::Bass:
            t.wave = Wave::Triangle;
            t.attack = 0.004;
            t.decay = 0.35;
            t.release = 0.03;
            break;
        case ChipTune::Instrument::Pad:
            t.wave = Wave::Triangle;
            t.attack = 0.08;
            t.release = 0.2;
            t.vibratoHz = 4;
            t.vibratoCents = 6;
            break;
    }
    return t;
}

// Characters without a case are silent, which is how a drum pattern writes a rest. The braced
// values follow the field order of Tone, so reordering those fields would change the drums.
void Drum(Synth& syn, std::vector<float>& out, char kind, double at, double gain) {
    switch (kind) {
        case 'k':
            syn.Add(out, {Wave::Sine, 150, 45, at, 0.12, 0.001, 0.06, 0.04, gain * 1.2, 0.5, 0, 0, 0, true});
            break;
        case 's': {
            Tone snare{Wave::Noise, 1, 0, at, 0.1, 0.001, 0.045, 0.03, gain * 0.7};
            snare.cutoff = 5000;
            snare.wrap = true;
            syn.Add(out, snare);
            syn.Add(out,
                    {Wave::Triangle, 220, 160, at, 0.05, 0.001, 0.03, 0.02, gain * 0.4, 0.5, 0, 0, 0, true});
            break;
        }
        // Closed and open hat share one noise tone; 'o' just gets the longer length and decay.
        case 'h':
        case 'o': {
            Tone hat{
                Wave::Noise, 1,          0, at, kind == 'h' ? 0.02 : 0.09, 0.0005, kind == 'h' ? 0.01 : 0.05,
                0.01,        gain * 0.28};
            hat.wrap = true;
            syn.Add(out, hat);
            break;
        }
        default:
            break;
    }
}

}  // namespace

int ChipTune::ParseNote(const std::string& name) {
    if (name.size() < 2) return -1;
    // Semitones above C, because octaves start at C; that is why A and B hold the largest values.
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return -1;
    int semis = base[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semis;
        ++i;
    } else if (name[i] == 'b') {
        --semis;
        ++i;
    }
    // Exactly one octave digit must remain after the accidental, so "A#" and "C10" are refused.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return -1;
    const int octave = name[i] - '0';
    // "C4" gives 60 and "A4" gives 69. Accidentals may cross the octave: "Cb4" is 59 and "B#4" is
    // 72. The lowest result is 11, so -1 can't be mistaken for a note.
    return (octave + 1) * 12 + semis;
}

std::vector<float> ChipTune::Render(const Song& song) {
    // Whole samples per step keep the loop length exact.
    const long stepSamples = std::lround(Synth::kRate * 60.0 / song.bpm / 4.0);
    // Computed from the rounded sample count and not from the tempo, so that step times stay
    // aligned with the buffer up to its end.
    const double step = static_cast<double>(stepSamples) / Synth::kRate;
    const auto drumSteps = Steps(song.drums);
    std::size_t count = drumSteps.size();
    for (const auto& p : song.parts) count = std::max(count, Steps(p.pattern).size());
    std::vector<float> out(static_cast<std::size_t>(count * stepSamples), 0.0f);
    Synth syn(7);
    for (const auto& part : song.parts) {
        const auto steps = Steps(part.pattern);
        // count is the longest pattern, so this catches any part that is shorter.
        if (steps.size() != count) throw std::runtime_error("pattern length differs from the song's");
        for (std::size_t i = 0; i < count; ++i) {
            // "-" is a rest and "." holds the note before it. Held steps are counted from their
            // note below, and a "." after a rest stays silent.
            if (steps[i] == "." || steps[i] == "-") continue;
            const int midi = ParseNote(steps[i]);
            if (midi < 0) throw std::runtime_error("bad note: " + steps[i]);
            std::size_t len = 1;
            while (i + len < count && steps[i + len] == ".") ++len;
            // "C4 . . -" gives len = 3. The factor 0.92 leaves a short gap before the next note,
            // and a hold stops at the song's last step.
            syn.Add(out, Voice(part.instrument, Synth::NoteHz(midi), step * static_cast<double>(i),
                               step * static_cast<double>(len) * 0.92, part.gain));
        }
    }
    // An empty drum pattern is allowed and means no drums.
    if (!drumSteps.empty() && drumSteps.size() != count)
        throw std::runtime_error("drum pattern length differs");
    for (std::size_t i = 0; i < drumSteps.size(); ++i)
        for (char k : drumSteps[i]) Drum(syn, out, k, step * static_cast<double>(i), song.drumGain);
    return out;
}
