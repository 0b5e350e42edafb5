/*
 * Turns sprite list text into SpriteEntry values. Read loads a file and hands its text to Parse,
 * which splits each line into tokens, fills the five fixed fields and then passes key=value tokens
 * to ApplyOption. An entry with a frame pattern is finally expanded into one entry per frame.
 * Nothing is kept between calls, and a malformed line ends the whole parse with an exception that
 * begins with its file and line.
 */
#include "SpriteList.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

constexpr int kMaxSide = 2048;

// Blanks, tabs and carriage returns separate tokens, so text with CRLF line ends parses like text
// with LF. A quote opens a quoted token only where a token starts: text="a b" is split into
// text="a and b". No token is ever empty, which lets Parse look at the first character without a
// check.
std::vector<std::string> Tokens(const std::string& line, const std::string& where) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos) throw std::runtime_error(where + ": unclosed quote");
            // Both quotes stay in the token so that Parse can tell a quoted label from an option
            // or a bare word; it strips them later.
            out.push_back(line.substr(i, end - i + 1));
            i = end + 1;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
        out.push_back(line.substr(i, end - i));
        i = end;
    }
    return out;
}

// from_chars stops at the first character it can't use, so comparing ptr with the end rejects
// "12px". Empty text, a leading '+' and values too large for int fail through ec. Negative numbers
// pass, so callers check the range themselves.
int ToInt(const std::string& text, const std::string& where, const char* what) {
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size())
        throw std::runtime_error(where + ": " + what + " is not a whole number: " + text);
    return value;
}

// Works like ToInt and ignores the locale: the decimal separator is '.' on every machine.
float ToFloat(const std::string& text, const std::string& where, const char* what) {
    float value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size())
        throw std::runtime_error(where + ": " + what + " is not a number: " + text);
    return value;
}

// An empty part between commas is kept and then fails in ToInt or ToFloat. A trailing comma adds
// no part, so "1,2," gives two, and empty text gives none.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) parts.push_back(part);
    return parts;
}

Colour ToColour(const std::string& text, const std::string& where) {
    const auto colour = Colour::FromHex(text);
    if (!colour) throw std::runtime_error(where + ": not a colour (#RRGGBB or #RRGGBBAA): " + text);
    return *colour;
}

// The width and height of spec must be set before this runs, because the border is checked against
// them. When a key is repeated, the later value replaces the earlier one.
void ApplyOption(SpriteEntry& spec, const std::string& key, const std::string& value,
                 const std::string& where) {
    if (key == "border") {
        const auto parts = SplitCommas(value);
        if (parts.size() == 1) {
            const int b = ToInt(parts[0], where, "border");
            spec.border = std::array<int, 4>{b, b, b, b};
        } else if (parts.size() == 4) {
            std::array<int, 4> b{};
            for (int k = 0; k < 4; ++k) b[k] = ToInt(parts[k], where, "border");
            spec.border = b;
        } else {
            throw std::runtime_error(where + ": border needs 1 or 4 values (left,bottom,right,top)");
        }
        const auto& b = *spec.border;
        for (int v : b)
            if (v < 0) throw std::runtime_error(where + ": border values must not be negative");
        // The two sides may use up the whole sprite: at width 20, left 10 and right 10 pass, while
        // 11 and 10 throw.
        if (b[0] + b[2] > spec.width || b[1] + b[3] > spec.height)
            throw std::runtime_error(where + ": border is wider than the sprite");
    } else if (key == "pivot") {
        const auto parts = SplitCommas(value);
        if (parts.size() != 2) throw std::runtime_error(where + ": pivot needs two values (x,y)");
        // The values have no range check, so a pivot outside the sprite is passed on as written.
        spec.pivot =
            std::array<float, 2>{ToFloat(parts[0], where, "pivot"), ToFloat(parts[1], where, "pivot")};
    } else if (key == "frames") {
        spec.frameCount = ToInt(value, where, "frames");
        if (spec.frameCount < 1 || spec.frameCount > 99)
            throw std::runtime_error(where + ": frames must be 1..99");
    } else if (key == "accent") {
        spec.accent = ToColour(value, where);
    } else if (key == "text") {
        spec.textColour = ToColour(value, where);
    } else {
        throw std::runtime_error(where + ": unknown option " + key);
    }
}

}  // namespace

// With "a{0:000}b" and frame 7, open is 1, close is 7, format is ":000" and digits is 3, which
// gives "a007b". A number longer than its zeros is not cut: 12 in "{0:0}" stays "12". Only the
// first pattern in the name is replaced.
std::string SpriteList::FrameName(const std::string& pattern, int frame) {
    const std::size_t open = pattern.find("{0");
    // The search starts at the opening brace so that a '}' earlier in the name isn't taken for the
    // closing one.
    const std::size_t close = pattern.find('}', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos)
        throw std::runtime_error("frame name needs {0}, {0:00} or {0:0000}: " + pattern);
    const std::string format = pattern.substr(open + 2, close - open - 2);  // "" or ":0000"
    std::size_t digits = 1;
    if (!format.empty()) {
        if (format[0] != ':' || format.find_first_not_of('0', 1) != std::string::npos)
            throw std::runtime_error("frame name format must be {0}, {0:00} or {0:0000}: " + pattern);
        digits = format.size() - 1;
    }
    std::string number = std::to_string(frame);
    if (number.size() < digits) number.insert(0, digits - number.size(), '0');
    return pattern.substr(0, open) + number + pattern.substr(close + 1);
}

std::vector<SpriteEntry> SpriteList::Read(const std::filesystem::path& file, bool* trimPage) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    // For an empty file this insertion sets the stream's failbit, but str() still returns an empty
    // string and the result is an empty list.
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.filename().string(), trimPage);
}

std::vector<SpriteEntry> SpriteList::Parse(const std::string& text, const std::string& fileName,
                                           bool* trimPage) {
    std::vector<SpriteEntry> specs;
    // Cleared first, so the caller's flag is defined even when the list has no @page line.
    if (trimPage) *trimPage = false;
    std::stringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, which keeps the reported number equal to the line in
        // the file.
        ++number;
        const std::string where = fileName + ":" + std::to_string(number);
        const std::size_t first = line.find_first_not_of(" \t\r");
        // '#' marks a comment only as the first non-blank character, since later in the line it
        // begins a colour.
        if (first == std::string::npos || line[first] == '#') continue;
        if (line[first] == '@') {
            // "@page trim" has 10 characters, so the last non-blank one must sit at first + 9.
            // That refuses "@page trimmed" yet allows blanks around the option.
            if (line.find_last_not_of(" \t\r") + 1 != first + 10 || line.compare(first, 10, "@page trim") != 0)
                throw std::runtime_error(where + ": the only atlas option is \"@page trim\"");
            if (trimPage) *trimPage = true;
            continue;
        }
        const auto tokens = Tokens(line, where);
        if (tokens.size() < 5)
            throw std::runtime_error(where + ": expected name width height shape colour [label] [options]");
        SpriteEntry spec;
        spec.where = where;
        spec.name = tokens[0];
        spec.width = ToInt(tokens[1], where, "width");
        spec.height = ToInt(tokens[2], where, "height");
        if (spec.width < 1 || spec.height < 1 || spec.width > kMaxSide || spec.height > kMaxSide)
            throw std::runtime_error(where + ": size must be 1.." + std::to_string(kMaxSide) + " pixels");
        const std::size_t colon = tokens[3].find(':');
        spec.shape = tokens[3].substr(0, colon);
        if (colon != std::string::npos) spec.variant = tokens[3].substr(colon + 1);
        spec.colour = ToColour(tokens[4], where);
        bool labelSeen = false;
        for (std::size_t k = 5; k < tokens.size(); ++k) {
            const std::string& t = tokens[k];
            const std::size_t eq = t.find('=');
            // The quote test comes first so that a quoted label may contain '='; a bare word with
            // '=' is taken as an option.
            if (t[0] != '"' && eq != std::string::npos) {
                ApplyOption(spec, t.substr(0, eq), t.substr(eq + 1), where);
                continue;
            }
            if (labelSeen)
                throw std::runtime_error(where + ": more than one label (quote labels with blanks)");
            // "-" counts as a label as well, so a second label after it is an error.
            labelSeen = true;
            spec.label = t[0] == '"' ? t.substr(1, t.size() - 2) : (t == "-" ? "" : t);
        }
        // A brace in the name leads to FrameName even for a single frame: "x_{0}" becomes "x_0".
        // With more than one frame, a name without a pattern throws there instead of yielding
        // several sprites of the same name.
        if (spec.frameCount == 1 && spec.name.find('{') == std::string::npos) {
            specs.push_back(spec);
            continue;
        }
        for (int f = 0; f < spec.frameCount; ++f) {
            SpriteEntry frame = spec;
            try {
                frame.name = FrameName(spec.name, f);
            } catch (const std::runtime_error& e) {
                throw std::runtime_error(where + ": " + e.what());
            }
            frame.frame = f;
            specs.push_back(frame);
        }
    }
    return specs;
}
