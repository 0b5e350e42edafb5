/*
 * Turns the command line into an AppOptions value. Parse walks the arguments once from left to
 * right, fills in a default-constructed result and gives up at the first bad one. A nullopt result
 * has two meanings, which the caller tells apart by the error string: text is a complaint, an
 * empty string is a request for the usage text.
 */
#include "AppOptions.h"

#include <charconv>
#include <string_view>

namespace {

// The whole text has to be one number: from_chars must succeed and stop exactly at the end. "", "
// 5", "+5", "12x" and a value too large for T all fail, and so does "-1" for an unsigned T. After
// a failure `out` may already be changed: "12x" leaves 12 in it.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

const char* AppOptions::Usage() {
    return "usage: pegbattle [options]\n"
           "  --headless          run without a window (renders offscreen)\n"
           "  --frames N          stop after N frames\n"
           "  --data-dir DIR      folder for saves (default: the user's data folder)\n"
           "  --seed N            seed the random generator (reproducible runs)\n"
           "  --scene NAME        start with assets/Scenes/NAME.json (development builds: Movie_Scene, the showcase)\n"
           "  --assets DIR        asset folder; every asset is read from it alone\n"
           "  --screenshot FILE   save the last rendered frame as a PNG at exit\n"
           "  --window WxH        window (or offscreen frame) size in pixels, default 450x800\n"
           "  --help              this text\n";
}

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Advances the loop's own i, so the next pass starts after the value. Whatever comes next
        // is taken as the value, even another option: "--frames --headless" fails on "--headless"
        // as a number.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // Zero is allowed and runs no frame at all; the unlimited default of -1 cannot be
            // typed.
            if (!ParseNumber(v, o.frames) || o.frames < 0) {
                error = "--frames needs a whole number >= 0, got '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            uint64_t s = 0;
            if (!ParseNumber(v, s)) {
                error = "--seed needs a whole number, got '" + std::string(v) + "'";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            size_t x = v.find('x');
            // The npos test must come first, because npos + 1 wraps to 0 and would parse the whole
            // text as the height. "450x800x2" fails, since "800x2" is not a number.
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), o.width) ||
                !ParseNumber(v.substr(x + 1), o.height) || o.width < 64 || o.height < 64 || o.width > 8192 ||
                o.height > 8192) {
                error = "--window needs WIDTHxHEIGHT (64..8192), got '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir" || a == "--scene" || a == "--assets" || a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            // An empty path would silently mean the default (for --data-dir, the player's real saves).
            if (v.empty()) {
                error = std::string(a) + " needs a non-empty path";
                return std::nullopt;
            }
            // The last arm catches whatever is left, so an option added to the condition above
            // needs its own arm here.
            std::string& dst = a == "--data-dir" ? o.dataDir
                               : a == "--scene"  ? o.scene
                               : a == "--assets" ? o.assets
                                                 : o.screenshot;
            dst = std::string(v);
        } else if (a == "--help" || a == "-h") {
            // The empty string is what marks this nullopt as a help request, whatever the caller's
            // string held before.
            error.clear();
            return std::nullopt;
        } else {
            error = "unknown option '" + std::string(a) + "'";
            return std::nullopt;
        }
    }
    return o;
}
