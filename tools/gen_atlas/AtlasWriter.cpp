/*
 * Turns packed pages into files: Write clears old overflow pages, then writes a PNG and a JSON
 * index under the same base name for each page. Both are built from the same sprites and
 * placements, joined by Placement::item as an index into sprites, so sprites must be in the order
 * that was given to the packer. Canvas rows run upward and PNG rows downward, so the image is
 * flipped on the way. A failed write throws and leaves the pages written before it on disk.
 */
#include "AtlasWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

// to_chars gives the shortest text that reads back as the same float and ignores the locale, so
// 0.5 is written with a point. It adds no terminator, hence the end taken from res.ptr.
std::string Number(float v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// "<atlas>_<digits>.png" or ".json": a page this atlas writes when it overflows.
bool IsOverflowPage(const std::string& file, const std::string& atlasName) {
    const std::string head = atlasName + "_";
    if (file.rfind(head, 0) != 0) return false;
    const std::size_t dot = file.rfind('.');
    // For atlas "ui" the head is "ui_": "ui_2.png" has its digits between head and dot, while
    // "ui_.png" has none and is turned down here.
    if (dot == std::string::npos || dot <= head.size()) return false;
    const std::string ext = file.substr(dot);
    if (ext != ".png" && ext != ".json") return false;
    for (std::size_t i = head.size(); i < dot; ++i)
        if (file[i] < '0' || file[i] > '9') return false;
    return true;
}

std::uint8_t Byte(float v) {
    // Clamping comes first because a value outside 0..255 would not fit a byte; 0.5 becomes 127.5
    // and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

AtlasWriter::AtlasWriter(std::filesystem::path outDir) : outDir_(std::move(outDir)) {}

std::string AtlasWriter::PageName(const std::string& atlasName, std::size_t page) {
    return page == 0 ? atlasName : atlasName + "_" + std::to_string(page + 1);
}

std::vector<std::string> AtlasWriter::Write(const std::string& atlasName,
                                            const std::vector<PaintedSprite>& sprites,
                                            const std::vector<AtlasPacker::Page>& pages) const {
    // Must come before the scan, as directory_iterator throws on a missing directory.
    std::filesystem::create_directories(outDir_);
    // Drop overflow pages of an earlier, larger run so no stale sprites stay behind.
    for (const auto& entry : std::filesystem::directory_iterator(outDir_))
        if (IsOverflowPage(entry.path().filename().string(), atlasName))
            std::filesystem::remove(entry.path());
    std::vector<std::string> names;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string name = PageName(atlasName, p);
        WritePng(outDir_ / (name + ".png"), sprites, pages[p]);
        WriteIndex(outDir_ / (name + ".json"), name + ".png", sprites, pages[p]);
        names.push_back(name);
    }
    return names;
}

void AtlasWriter::WritePng(const std::filesystem::path& file, const std::vector<PaintedSprite>& sprites,
                           const AtlasPacker::Page& page) const {
    const int pw = page.width;
    const int ph = page.height;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pw) * ph * 4, 0);
    auto put = [&](int x, int y, const Colour& c) {
        // The extruded ring of a sprite at the page edge can fall outside the page and is dropped.
        if (x < 0 || y < 0 || x >= pw || y >= ph) return;
        std::uint8_t* d = &rgba[(static_cast<std::size_t>(y) * pw + x) * 4];
        if (c.a <= 0) {
            d[0] = d[1] = d[2] = d[3] = 0;
            return;
        }
        d[0] = Byte(c.r);
        d[1] = Byte(c.g);
        d[2] = Byte(c.b);
        d[3] = Byte(c.a);
    };
    for (const auto& placed : page.placements) {
        const Canvas& img = sprites[placed.item].image;
        const int w = img.Width();
        const int h = img.Height();
        // One pixel of edge extrusion keeps filtered edges of stretched sprites from bleeding.
        for (int row = -1; row <= h; ++row)
            for (int col = -1; col <= w; ++col) {
                // Clamping repeats the outermost pixels for the ring at -1 and at w or h. The
                // rings of two neighbours need a gap of 2 pixels to stay apart.
                const int sx = std::clamp(col, 0, w - 1);
                const int sy = std::clamp(row, 0, h - 1);
                put(placed.x + col, placed.y + row, img.Get(sx, h - 1 - sy));
            }
    }
    // The surface uses rgba's memory without copying it, so rgba must outlive it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), pw, ph, 32, pw * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) throw std::runtime_error(std::string("SDL surface: ") + SDL_GetError());
    const int rc = IMG_SavePNG(surface, file.string().c_str());
    // Freed before the check so that the throw does not leak the surface.
    SDL_FreeSurface(surface);
    if (rc != 0) throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
}

void AtlasWriter::WriteIndex(const std::filesystem::path& file, const std::string& imageName,
                             const std::vector<PaintedSprite>& sprites, const AtlasPacker::Page& page) const {
    // Sprites keep list order in the index (placements follow packing order).
    std::vector<AtlasPacker::Placement> placed = page.placements;
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.item < b.item; });
    // The JSON is put together by hand, which gives each sprite a line of its own; nlohmann only
    // quotes and escapes the strings.
    std::string out = "{\"image\": " + nlohmann::json(imageName).dump() + ", \"sprites\": [";
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const PaintedSprite& s = sprites[placed[i].item];
        out += i == 0 ? "\n  " : ",\n  ";
        out += "{\"name\": " + nlohmann::json(s.name).dump() + ", \"x\": " + std::to_string(placed[i].x) +
               ", \"y\": " + std::to_string(placed[i].y) + ", \"w\": " + std::to_string(s.image.Width()) +
               ", \"h\": " + std::to_string(s.image.Height()) + ", \"pivot\": [" + Number(s.pivot[0]) + ", " +
               Number(s.pivot[1]) + "]";
        const auto& b = s.border;
        if (b[0] != 0 || b[1] != 0 || b[2] != 0 || b[3] != 0)
            out += ", \"border\": [" + std::to_string(b[0]) + ", " + std::to_string(b[1]) + ", " +
                   std::to_string(b[2]) + ", " + std::to_string(b[3]) + "]";
        out += "}";
    }
    out += "\n]}\n";
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f << out;
    // A failed open also ends up here, since writing to a stream that is not open leaves it
    // failed.
    if (!f) throw std::runtime_error("cannot write " + file.string());
}
