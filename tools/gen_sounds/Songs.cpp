/*
 * Composes the two music loops as pattern text; no audio is computed here. ArpBar, BassBar and
 * Held spell out one 16-step bar and end it with a space, so bars can be joined by plain
 * appending. Lobby and Ingame build eight bars, 128 steps, for their parts and drums, and these
 * lengths must stay equal because ChipTune::Render throws on a mismatch. Songs::All returns both
 * songs, and main renders the ones that were asked for.
 */
#include "Songs.h"

#include <array>

namespace {

using Instrument = ChipTune::Instrument;

// One bar (16 steps) of arpeggio over a chord of four note names.
std::string ArpBar(const std::array<const char*, 4>& chord) {
    // Indexes into the chord, rising and falling. For C4 E4 G4 C5 the bar starts C4 E4 G4 C5 G4
    // E4, then repeats that and ends on C4 G4 C5 G4.
    static const int order[16] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 2, 3, 2};
    std::string bar;
    for (int i : order) bar += std::string(chord[i]) + " ";
    return bar;
}

// One bar of bass: root and octave in eighth notes, with a lead-in to the next root at the end.
std::string BassBar(const char* root, const char* octave, const char* leadIn) {
    // Eight notes of two steps each make the 16 steps; the lead-in replaces the last octave note.
    return std::string(root) + " . " + octave + " . " + root + " . " + octave + " . " + root + " . " +
           octave + " . " + root + " . " + leadIn + " . ";
}

// One bar holding a single note.
std::string Held(const char* note) {
    return std::string(note) + " . . . . . . . . . . . . . . . ";
}

ChipTune::Song Lobby() {
    ChipTune::Song s;
    s.bpm = 120;
    // Eight rows of 16 steps. The closing "-" silences the last beat, so G4 is not held across the
    // loop point.
    const std::string lead =
        "E5 . . . G5 . . . C6 . . . G5 . E5 . "
        "A5 . . . G5 . E5 . C5 . . . E5 . . . "
        "F5 . . . A5 . . . C6 . . . A5 . F5 . "
        "G5 . . . . . F5 . E5 . D5 . B4 . . . "
        "E5 . G5 . C6 . . . D6 . C6 . B5 . G5 . "
        "A5 . . . E5 . . . A5 . B5 . C6 . . . "
        "A5 . . . F5 . A5 . C6 . . . F5 . E5 . "
        "D5 . . . B4 . . . G4 . . . - . . . ";
    std::string arp, bass, pad1, pad2;
    const std::array<std::array<const char*, 4>, 4> chords = {{{"C4", "E4", "G4", "C5"},
                                                               {"A3", "C4", "E4", "A4"},
                                                               {"F3", "A3", "C4", "F4"},
                                                               {"G3", "B3", "D4", "G4"}}};
    // Root, octave and lead-in per bar. The lead-in must suit the following bar's root: B2 in the
    // last row steps up to C3, both at the repeat and when the loop restarts.
    const char* roots[4][3] = {
        {"C3", "C4", "B2"}, {"A2", "A3", "G2"}, {"F2", "F3", "E2"}, {"G2", "G3", "B2"}};
    // The four-chord progression is played twice to match the eight bars of the lead.
    for (int rep = 0; rep < 2; ++rep)
        for (int b = 0; b < 4; ++b) {
            arp += ArpBar(chords[b]);
            bass += BassBar(roots[b][0], roots[b][1], roots[b][2]);
            // A pattern starts one note per step, so the two pad notes (E4 and G4 over the first
            // chord) need separate parts.
            pad1 += Held(chords[b][1]);
            pad2 += Held(chords[b][2]);
        }
    s.parts = {{Instrument::Lead, lead, 0.2},
               {Instrument::Arp, arp, 0.05},
               {Instrument::Bass, bass, 0.32},
               {Instrument::Pad, pad1, 0.06},
               {Instrument::Pad, pad2, 0.06}};
    std::string drums;
    // Bars 4 and 8 (b = 3 and 7) get a busier ending as a fill.
    for (int b = 0; b < 8; ++b)
        drums += b % 4 == 3 ? "k . h . s . h . k . h k s . s s " : "k . h . s . h . k . h . s . h . ";
    s.drums = drums;
    s.drumGain = 0.22;
    return s;
}

ChipTune::Song Ingame() {
    ChipTune::Song s;
    s.bpm = 140;
    const std::string lead =
        "A4 . C5 . E5 . A5 . G5 . E5 . C5 . E5 . "
        "F5 . . . E5 . C5 . A4 . C5 . F5 . . . "
        "G5 . . . E5 . G5 . C6 . B5 . G5 . E5 . "
        "D5 . . . G5 . . . B5 . A5 . G5 . D5 . "
        "A5 . . . C6 . A5 . E5 . . . A5 . B5 . "
        "C6 . . . A5 . F5 . C5 . F5 . A5 . . . "
        "B5 . . . G5 . D5 . G5 . A5 . B5 . D6 . "
        "E6 . . . B5 . G#5 . E5 . . . - . - . ";
    std::string arp, bass;
    const std::array<std::array<const char*, 4>, 8> chords = {{{"A4", "C5", "E5", "A5"},
                                                               {"F4", "A4", "C5", "F5"},
                                                               {"C4", "E4", "G4", "C5"},
                                                               {"G4", "B4", "D5", "G5"},
                                                               {"A4", "C5", "E5", "A5"},
                                                               {"F4", "A4", "C5", "F5"},
                                                               {"G4", "B4", "D5", "G5"},
                                                               {"E4", "G#4", "B4", "E5"}}};
    // The last lead-in, G#2, is a semitone below A2, which pulls the ear back to the first bar.
    const char* roots[8][3] = {{"A2", "A3", "G2"},  {"F2", "F3", "E2"}, {"C3", "C4", "B2"},
                               {"G2", "G3", "G#2"}, {"A2", "A3", "G2"}, {"F2", "F3", "F#2"},
                               {"G2", "G3", "D3"},  {"E2", "E3", "G#2"}};
    for (int b = 0; b < 8; ++b) {
        arp += ArpBar(chords[b]);
        bass += BassBar(roots[b][0], roots[b][1], roots[b][2]);
    }
    s.parts = {{Instrument::Lead, lead, 0.2}, {Instrument::Arp, arp, 0.06}, {Instrument::Bass, bass, 0.36}};
    std::string drums;
    for (int b = 0; b < 8; ++b)
        drums += b % 4 == 3 ? "k . h k s . h . k k h . s s o . " : "k . h . s . h k k . h . s . o . ";
    s.drums = drums;
    s.drumGain = 0.3;
    return s;
}

}  // namespace

std::vector<Songs::Named> Songs::All() {
    return {{"bgm_lobby", Lobby()}, {"bgm_ingame", Ingame()}};
}
