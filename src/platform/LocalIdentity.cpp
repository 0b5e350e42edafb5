/*
 * Signs the player in with an id and a secret kept in a small JSON file. Authenticate loads the
 * file if it exists and otherwise creates it, and authenticated_ takes the outcome. Load and
 * Create set id_ and secret_ only after everything else has succeeded. GetServerAuthCode makes its
 * code from those two fields, so it needs a successful Authenticate first, which in turn needs
 * Activate.
 */
#include "platform/LocalIdentity.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"
#include "platform/CloudCode.h"

namespace platform {

// When already authenticated, the file is not read again and `done` gets true. The callback may be
// empty; otherwise it runs before this returns.
void LocalIdentity::Authenticate(const std::function<void(bool)>& done) {
    if (!active_) {
        engine::LogError("Sign-in: the games platform is not set up");
        authenticated_ = false;
    } else if (!authenticated_) {
        std::error_code ec;
        authenticated_ = std::filesystem::exists(file_, ec) ? Load() : Create();
    }
    if (done) done(authenticated_);
}

bool LocalIdentity::Load() {
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    // The order matters: value() needs an object, and get<std::string>() needs a string. For
    // {"id":5} the check stops at the first is_string() and gives false without an exception.
    const bool ok = in && root.is_object() && root.value("id", nlohmann::json()).is_string() &&
                    root.value("secret", nlohmann::json()).is_string() &&
                    cloud_code::IsValidId(root["id"].get<std::string>()) &&
                    cloud_code::IsHex(root["secret"].get<std::string>());
    if (!ok) {
        engine::LogError("Sign-in: " + file_.string() + " is not a player identity; it is left as it is");
        return false;
    }
    id_ = root["id"].get<std::string>();
    secret_ = root["secret"].get<std::string>();
    return true;
}

bool LocalIdentity::Create() {
    const std::string id = cloud_code::RandomHex(16);
    const std::string secret = cloud_code::RandomHex(32);
    const std::string text = nlohmann::json{{"id", id}, {"secret", secret}}.dump() + "\n";
    // Written owner-only beside the final name, then moved over it, so a crash never leaves half a file.
    const std::filesystem::path temp = file_.string() + ".new";
    // O_TRUNC clears what an interrupted earlier attempt may have left under the temporary name.
    const int fd = ::open(temp.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600);
    bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0) {
        // Flushed before the rename; otherwise a power loss could leave the final name on data
        // that never reached the disk. A failed write skips the flush, but the descriptor is still
        // closed.
        ok = ok && ::fsync(fd) == 0;
        ::close(fd);
    }
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, file_, ec);
    if (!ok || ec) {
        // This overwrites `ec`, so the rename's result has to be tested first.
        std::filesystem::remove(temp, ec);
        engine::LogError("Sign-in: cannot write the player identity " + file_.string());
        return false;
    }
    // Adopted only once the file is in place, so the player never signs in under an id that the
    // next start would not find.
    id_ = id;
    secret_ = secret;
    engine::LogInfo("Sign-in: a new player identity was created");
    return true;
}

std::string LocalIdentity::GetServerAuthCode() const {
    return authenticated_ ? cloud_code::Make(id_, secret_) : std::string();
}

}  // namespace platform
