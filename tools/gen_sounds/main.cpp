// gen_sounds: synthesizes the placeholder sound effects and music loops as 16-bit mono 44.1 kHz WAV files.
//   gen_sounds [--out DIR] [NAME ...]
// With no NAME every sound is written to DIR (default: the source tree's assets/Sounds).
#include "BuildPaths.h"
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChipTune.h"
#include "Songs.h"
#include "SoundEffects.h"
#include "Synth.h"
#include "WavWriter.h"

namespace fs = std::filesystem;

// Reads the options, then renders and writes the chosen effects followed by the songs. Exceptions
// from parsing, rendering or writing end up in the handler below, which prints the message and
// returns 1.
int main(int argc, char** argv) {
    try {
        fs::path out = fs::path(PEG_SOURCE_ASSETS) / "Sounds";
        std::vector<std::string> only;
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == "--out") {
                if (i + 1 >= argc) throw std::runtime_error("--out needs a folder");
                // The extra increment consumes the folder, so it is not taken for a sound name.
                out = argv[++i];
            } else if (a == "--help" || a == "-h") {
                std::cout << "usage: gen_sounds [--out DIR] [NAME ...]\n";
                return 0;
            } else if (!a.empty() && a[0] == '-') {
                throw std::runtime_error("unknown option " + a);
            } else {
                only.push_back(a);
            }
        }
        // Created up front because WavWriter opens files but makes no folders.
        fs::create_directories(out);
        auto wanted = [&](const std::string& name) {
            return only.empty() || std::find(only.begin(), only.end(), name) != only.end();
        };
        std::vector<std::string> written;
        auto write = [&](const std::string& name, const std::vector<float>& samples) {
            WavWriter::Write(out / (name + ".wav"), samples);
            std::printf("%s: %.2f s\n", name.c_str(), static_cast<double>(samples.size()) / Synth::kRate);
            written.push_back(name);
        };
        // The filter runs before render(), so skipped effects are never synthesized.
        for (const auto& r : SoundEffects::All())
            if (wanted(r.name)) write(r.name, r.render());
        for (const auto& s : Songs::All())
            if (wanted(s.name)) {
                auto samples = ChipTune::Render(s.song);
                // Effects are levelled in their own recipes, but songs are levelled here, to 0.7
                // against the effects' 0.85. No fade is applied, since it would break the loop's
                // join.
                Synth::Normalize(samples, 0.7f);
                write(s.name, samples);
            }
        // Unknown names are reported only after the valid ones are written, so those files remain
        // even though the exit code is 1.
        for (const auto& name : only)
            if (std::find(written.begin(), written.end(), name) == written.end())
                throw std::runtime_error("no sound named " + name);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gen_sounds: %s\n", e.what());
        return 1;
    }
}
