#pragma once

#include <string>
#include <vector>

// Renders a looping chiptune from step patterns. A pattern is a string of whitespace-separated steps, one per
// sixteenth note: a note name ("C4", "G#5", "Bb3") starts a note, "." holds the previous one, "-" is silence.
// Drum patterns use "k" (kick), "s" (snare), "h" (closed hat), "o" (open hat) and "." for nothing.
// Notes still sounding at the end of the loop continue at its start, so the loop joins without a seam.
class ChipTune {
  public:
    enum class Instrument { Lead, Arp, Bass, Pad };

    struct Part {
        Instrument instrument = Instrument::Lead;
        std::string pattern;
        double gain = 0.2;
    };

    struct Song {
        double bpm = 120;
        std::vector<Part> parts;
        std::string drums;
        double drumGain = 0.3;
    };

    // Throws std::runtime_error on a malformed pattern or patterns of different lengths.
    static std::vector<float> Render(const Song& song);
    // MIDI number of a note name, or -1.
    static int ParseNote(const std::string& name);
};
