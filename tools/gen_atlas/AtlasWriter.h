#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "AtlasPacker.h"
#include "PaintedSprite.h"

// Writes packed pages as <name>.png + <name>.json (then <name>_2, <name>_3, ... for overflow pages), in the
// index format the renderer reads:
//   {"image": "<name>.png", "sprites": [{"name": ..., "x", "y", "w", "h", "pivot": [x, y], "border": [l, b,
//   r, t]}]}
// x, y are the top-left pixel in the PNG; border is left out when all zero.
class AtlasWriter {
  public:
    explicit AtlasWriter(std::filesystem::path outDir);

    // Returns the page asset names written. Overflow pages left over from an earlier run are removed.
    // Throws std::runtime_error when a file cannot be written.
    std::vector<std::string> Write(const std::string& atlasName, const std::vector<PaintedSprite>& sprites,
                                   const std::vector<AtlasPacker::Page>& pages) const;

    static std::string PageName(const std::string& atlasName, std::size_t page);

  private:
    void WritePng(const std::filesystem::path& file, const std::vector<PaintedSprite>& sprites,
                  const AtlasPacker::Page& page) const;
    void WriteIndex(const std::filesystem::path& file, const std::string& imageName,
                    const std::vector<PaintedSprite>& sprites, const AtlasPacker::Page& page) const;

    std::filesystem::path outDir_;
};
