/*
 * Turns marked-up label text into a flat list of styled spans in one pass from left to right.
 * Parse keeps a stack of open colours, a stack of open sizes and a count of open bold tags, and a
 * piece of text takes the style these hold when it is reached. A tag that is refused goes back
 * into the text, beginning with its '<'. ParseColor reads the values of colour tags and can also
 * be called alone.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Returns -1 for a character that is no hex digit, on which ParseColor refuses the whole value.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Named {
    const char* name;
    uint8_t r, g, b;
};
// Names must be in lower case here, since ParseColor lowers its input and then compares exactly.
constexpr Named kNamed[] = {
    {"red", 255, 0, 0},       {"green", 0, 128, 0},         {"blue", 0, 0, 255},
    {"yellow", 255, 255, 0},  {"white", 255, 255, 255},     {"black", 0, 0, 0},
    {"orange", 255, 165, 0},  {"grey", 128, 128, 128},      {"gray", 128, 128, 128},
    {"cyan", 0, 255, 255},    {"aqua", 0, 255, 255},        {"magenta", 255, 0, 255},
    {"fuchsia", 255, 0, 255}, {"brown", 165, 42, 42},       {"lime", 0, 255, 0},
    {"maroon", 128, 0, 0},    {"navy", 0, 0, 128},          {"olive", 128, 128, 0},
    {"purple", 128, 0, 128},  {"silver", 192, 192, 192},    {"teal", 0, 128, 128},
    {"darkblue", 0, 0, 160},  {"lightblue", 173, 216, 230},
};

// Larger sizes would ask the font for glyph surfaces of absurd size.
constexpr int kMaxSize = 512;

std::string_view Unquote(std::string_view v) {
    // The size check keeps a lone quote from counting as both ends, which would make size() - 2
    // wrap around.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    value = Unquote(value);
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        int d[8] = {};
        // Digits past the eighth are not looked at; the switch below refuses such lengths.
        for (size_t i = 0; i < hex.size() && i < 8; ++i)
            if ((d[i] = Hex(hex[i])) < 0) return std::nullopt;
        auto pair = [&](int i) { return static_cast<uint8_t>(d[i] * 16 + d[i + 1]); };
        // The short forms double each digit, as d * 17 is d * 16 + d: "#F80" gives 255, 136, 0.
        auto single = [&](int i) { return static_cast<uint8_t>(d[i] * 17); };
        switch (hex.size()) {
            case 3:
                return Color::FromRGBA8(single(0), single(1), single(2));
            case 4:
                return Color::FromRGBA8(single(0), single(1), single(2), single(3));
            case 6:
                return Color::FromRGBA8(pair(0), pair(2), pair(4));
            case 8:
                return Color::FromRGBA8(pair(0), pair(2), pair(4), pair(6));
            default:
                return std::nullopt;
        }
    }
    const std::string name = Lower(value);
    for (const Named& n : kNamed)
        if (name == n.name) return Color::FromRGBA8(n.r, n.g, n.b);
    return std::nullopt;
}

std::vector<RichSpan> RichText::Parse(std::string_view text) {
    std::vector<RichSpan> out;
    // Each kind of tag has its own state, so kinds may overlap: closing bold inside a colour
    // leaves the colour open.
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0;
    auto style = [&] {
        RichSpan s;
        if (!colors.empty()) s.color = colors.back();
        if (!sizes.empty()) s.size = sizes.back();
        s.bold = bold > 0;
        return s;
    };
    auto append = [&](std::string_view piece) {
        RichSpan s = style();
        // Extends the last span while the style is unchanged, so a literal '<' or a line break
        // does not split the text.
        if (out.empty() || out.back().color != s.color || out.back().size != s.size ||
            out.back().bold != s.bold)
            out.push_back(std::move(s));
        out.back().text.append(piece);
    };
    // A tag that is not understood stays in the text as typed.
    auto apply = [&](std::string_view tag) {
        const std::string t = Lower(tag);
        if (t == "b") {
            ++bold;
            return true;
        }
        if (t == "/b" && bold > 0) {
            --bold;
            return true;
        }
        if (t == "br" || t == "br/" || t == "br /") {
            append("\n");
            return true;
        }
        if (t == "/color" && !colors.empty()) {
            colors.pop_back();
            return true;
        }
        if (t == "/size" && !sizes.empty()) {
            sizes.pop_back();
            return true;
        }
        if (t.rfind("color=", 0) == 0) {
            auto c = ParseColor(tag.substr(6));
            if (!c) return false;
            colors.push_back(*c);
            return true;
        }
        if (t.rfind("size=", 0) == 0) {
            std::string_view v = Unquote(std::string_view(t).substr(5));
            int n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The whole value must be a number: "20px" stops before the end, and a number too
            // large for int sets ec.
            if (ec != std::errc() || end != v.data() + v.size() || n <= 0 || n > kMaxSize) return false;
            sizes.push_back(n);
            return true;
        }
        return false;
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            size_t reopen = text.find('<', i + 1);
            // With another '<' ahead of the next '>', this one is plain text, so a "less than"
            // sign does not swallow a real tag after it.
            if (close != std::string_view::npos && (reopen == std::string_view::npos || close < reopen) &&
                apply(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
            append("<");
            ++i;
            continue;
        }
        // find gives npos when no '<' is left, and min turns that into the end of the text.
        size_t next = std::min(text.find('<', i), text.size());
        append(text.substr(i, next - i));
        i = next;
    }
    // Tags with nothing after them leave empty spans behind.
    out.erase(std::remove_if(out.begin(), out.end(), [](const RichSpan& s) { return s.text.empty(); }),
              out.end());
    return out;
}

}  // namespace engine
