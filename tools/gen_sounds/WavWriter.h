#pragma once

#include <filesystem>
#include <vector>

// Writes 16-bit mono PCM WAV files at Synth::kRate.
class WavWriter {
  public:
    // Samples are clamped to -1..1. Throws std::runtime_error when the file cannot be written.
    static void Write(const std::filesystem::path& file, const std::vector<float>& samples);
};
