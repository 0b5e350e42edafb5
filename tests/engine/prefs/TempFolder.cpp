/*
 * Creates a uniquely named folder on construction and deletes it on destruction, where errors are
 * dropped so that nothing throws.
 */
#include "engine/prefs/TempFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace prefs_test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "peg-prefs-XXXXXX").string();
    // Overwrites the X's in place, so pattern then holds the real name.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // If a test made the folder read-only, remove_all could not empty it.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    std::filesystem::remove_all(path_, ec);
}

}  // namespace prefs_test
