#pragma once

#include <filesystem>

// Where the board editor saves boards (and the game of a development build looks for them first): the
// asset folder itself when it is the source tree's own and writable (a development checkout, so a saved
// board is what gets committed), otherwise the data folder.
std::filesystem::path ChooseBoardFolder(const std::filesystem::path& assetRoot,
                                        const std::filesystem::path& dataDir);
