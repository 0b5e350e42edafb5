#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Draws flat fills and upright copies (straight or linearly scaled) into an ARGB8888 frame with the same
// arithmetic and the same rounding as SDL's software renderer uses for those calls, so a frame drawn here
// matches one drawn there pixel for pixel, without SDL's texture copy of each image or its in-between
// surfaces. Rectangles are whole pixels, top-left origin.
class Compositor {
  public:
    struct Box {
        int x, y, w, h;
    };
    // ARGB8888 pixels, rows `pitch` bytes apart.
    struct Image {
        const uint32_t* pixels;
        int pitch, w, h;
    };
    enum class Blend { None, Alpha, Add };
    struct Tint {
        uint8_t r = 255, g = 255, b = 255, a = 255;
    };

    // The frame drawn into; the clip is the whole frame.
    void Target(uint32_t* pixels, int pitch, int w, int h);
    // Later draws keep inside `clip` (cut to the frame).
    void SetClip(Box clip);
    // Later draws write only rows y0 .. y1 - 1 (the whole frame at first). What lands in those rows is the
    // same as without a band, so bands of one frame can be drawn apart (one compositor each).
    void SetBand(int y0, int y1);

    void Fill(Box rect, Blend blend, Tint colour);
    // `src` of `image` onto `dst`, scaled when the sizes differ; the tint multiplies colour and alpha.
    void Copy(const Image& image, Box src, Box dst, Blend blend, Tint tint);

    // All of `src` of `image` resampled to w x h into `out` (rows w * 4 bytes apart), as `Copy` resamples a
    // scaled copy that its clip does not cut.
    static void Scale(const Image& image, Box src, uint32_t* out, int w, int h);

  private:
    // An unscaled copy cut to the image and the clip, as SDL cuts a plain blit.
    void UpperBlit(const Image& image, Box src, Box dst, Blend blend, Tint tint);
    // Unscaled: `w` x `h` pixels from `src` to the frame at (x, y), already clipped.
    void Blit(const uint32_t* src, int srcPitch, int x, int y, int w, int h, Blend blend, Tint tint);
    // Rows j0 .. j1 - 1 of `src` of `image` resampled to w x h, into `out` from its first row (rows
    // `outPitch` bytes apart).
    static void Stretch(const Image& image, Box src, uint32_t* out, int outPitch, int w, int h, int j0,
                        int j1);
    // The rows of `box` inside the band, relative to the box.
    void BandRows(Box box, int& j0, int& j1) const;

    uint32_t* pixels_ = nullptr;
    int pitch_ = 0, w_ = 0, h_ = 0;
    Box clip_{0, 0, 0, 0};
    int band0_ = 0, band1_ = 0;
    std::vector<uint32_t> scratch_;
};

}  // namespace engine
