#pragma once

#include <map>
#include <string>

#include "Canvas.h"

struct _TTF_Font;

// Renders short placeholder labels with SDL_ttf, shrunk until they fit their box.
class LabelRenderer {
  public:
    // Throws std::runtime_error when TTF cannot start or the font does not open.
    explicit LabelRenderer(std::string fontPath);
    ~LabelRenderer();
    LabelRenderer(const LabelRenderer&) = delete;
    LabelRenderer& operator=(const LabelRenderer&) = delete;

    // Draws `text` centred on (cx, cy) (canvas coordinates, y up) within maxW x maxH pixels, with an
    // outline in `outline` of about a twelfth of the glyph height.
    void Draw(Canvas& canvas, const std::string& text, float cx, float cy, float maxW, float maxH,
              const Colour& colour, const Colour& outline);

  private:
    _TTF_Font* FontOfSize(int size);
    void Blit(Canvas& canvas, _TTF_Font* font, const std::string& text, int left, int top,
              const Colour& colour);

    std::string fontPath_;
    std::map<int, _TTF_Font*> fonts_;
};
