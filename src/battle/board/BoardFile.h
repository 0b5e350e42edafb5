#pragma once

#include <filesystem>
#include <optional>
#include <string>

class Peg_Map;

// Writes a board back in the board format the game loads (see Peg_Map; read by GameResources::GetMapObject):
// the board's root, its launch point, and "Parent_Peg" with its pegs and "Group_<n>" objects in tree order.
// The text is laid out the way the shipped boards are, one peg per line, with decimals at their shortest
// exact form, so a board loaded and written again gives the same bytes.
class BoardFile {
  public:
    // The text of the board under `map`'s object, with the root named `name`; nullopt with the reason when
    // it cannot be stored (no "Parent_Peg", a number that is not finite).
    static std::optional<std::string> Write(const Peg_Map& map, const std::string& name, std::string& error);
    // Writes board `mapIdx` to GameResources::MapFile(folder, mapIdx) through a temporary file renamed over
    // the old one, so a failed save leaves the old board whole. False with the reason in `error`.
    static bool Save(const Peg_Map& map, int mapIdx, const std::filesystem::path& folder, std::string& error);
};
