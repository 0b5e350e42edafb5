#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <map>
#include <tuple>

#include "engine/Log.h"

namespace engine {
namespace {

// Each open face holds its glyph index (hundreds of KiB for a CJK font), so outlines share the face of
// their size and weight rather than opening one of their own.
struct Face {
    TTF_Font* font = nullptr;
    int outline = 0;
};

struct State {
    std::string defaultPath = Font::kDefaultPath;
    // A failed open is cached as null so it is tried (and reported) once.
    std::map<std::tuple<std::string, int, bool>, Face> fonts;
    ~State() {
        for (auto& [key, f] : fonts)
            if (f.font) TTF_CloseFont(f.font);
    }
};
State& S() {
    static State s;
    return s;
}

}  // namespace

void Font::SetDefaultPath(std::string path) {
    S().defaultPath = std::move(path);
}

const std::string& Font::defaultPath() {
    return S().defaultPath;
}

TTF_Font* Font::Get(const std::string& path, int size, bool bold, int outline) {
    if (size <= 0) return nullptr;
    State& s = S();
    const std::string& file = path.empty() ? s.defaultPath : path;
    auto key = std::make_tuple(file, size, bold);
    auto it = s.fonts.find(key);
    if (it == s.fonts.end()) {
        Face face;
        if (!TTF_WasInit() && TTF_Init() != 0) {
            LogErrorOnce("ttf-init", std::string("Font: SDL_ttf did not start: ") + TTF_GetError());
        } else if (!(face.font = TTF_OpenFont(file.c_str(), size))) {
            LogErrorOnce("font:" + file, "Font: cannot open '" + file + "': " + TTF_GetError());
        } else {
            TTF_SetFontStyle(face.font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        }
        it = s.fonts.emplace(std::move(key), face).first;
    }
    Face& face = it->second;
    // Setting the outline empties the face's glyph cache, so it is set only when it changes.
    if (outline < 0) outline = 0;
    if (face.font && face.outline != outline) {
        TTF_SetFontOutline(face.font, outline);
        face.outline = outline;
    }
    return face.font;
}

void Font::CloseAll() {
    for (auto& [key, f] : S().fonts)
        if (f.font) TTF_CloseFont(f.font);
    S().fonts.clear();
}

}  // namespace engine
