#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <map>
#include <tuple>

#include "engine/Log.h"

namespace engine {
namespace {

struct State {
    std::string defaultPath = Font::kDefaultPath;
    // A failed open is cached as null so it is tried (and reported) once.
    std::map<std::tuple<std::string, int, bool, int>, TTF_Font*> fonts;
    ~State() {
        for (auto& [key, f] : fonts)
            if (f) TTF_CloseFont(f);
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
    auto key = std::make_tuple(file, size, bold, outline < 0 ? 0 : outline);
    if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        LogErrorOnce("ttf-init", std::string("Font: SDL_ttf did not start: ") + TTF_GetError());
        return s.fonts[key] = nullptr;
    }
    TTF_Font* f = TTF_OpenFont(file.c_str(), size);
    if (!f) {
        LogErrorOnce("font:" + file, "Font: cannot open '" + file + "': " + TTF_GetError());
    } else {
        TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        TTF_SetFontOutline(f, std::get<3>(key));
    }
    return s.fonts[key] = f;
}

void Font::CloseAll() {
    for (auto& [key, f] : S().fonts)
        if (f) TTF_CloseFont(f);
    S().fonts.clear();
}

}  // namespace engine
