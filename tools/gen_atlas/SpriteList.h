#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "SpriteEntry.h"

// Reads a sprite list: one sprite per line,
//   name  width  height  shape[:variant]  #RRGGBB  [label]  [key=value ...]
// '#' at the start of a line begins a comment; a label with blanks is written in double quotes; "-" means no
// label. Keys: border=N or border=L,B,R,T (nine-slice, pixels); pivot=X,Y ((0,0) bottom-left);
// frames=N (the name holds {0}, {0:00} or {0:0000} and N frames 0..N-1 are made); accent=#RRGGBB;
// text=#RRGGBB (label colour).
// The line "@page trim" cuts the atlas's page to what its sprites use instead of a power-of-two size: only
// for atlases whose sprites are always drawn upright, since a turned sprite samples a page of another size a
// hair differently.
class SpriteList {
  public:
    // Throws std::runtime_error naming file and line on any malformed line. `trimPage`, when given, is set
    // to whether the list asks for a trimmed page.
    static std::vector<SpriteEntry> Read(const std::filesystem::path& file, bool* trimPage = nullptr);
    static std::vector<SpriteEntry> Parse(const std::string& text, const std::string& fileName,
                                          bool* trimPage = nullptr);

    // Formats a frame name pattern ("ef_22_{0:0000}", 3) -> "ef_22_0003"; throws when the name has no
    // pattern.
    static std::string FrameName(const std::string& pattern, int frame);
};
