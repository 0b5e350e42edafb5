// gen_atlas: paints the placeholder sprite atlases from the sprite lists.
//   gen_atlas [--lists DIR] [--out DIR] [--font FILE] [--anchors] [ATLAS ...]
// Each DIR/<Atlas>.txt becomes OUT/<Atlas>.png + OUT/<Atlas>.json (overflow pages <Atlas>_2, ...).
// With no ATLAS names every list is built. --anchors prints the weapon anchors of the hero frames instead.
#include "BuildPaths.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "AtlasPacker.h"
#include "AtlasWriter.h"
#include "HeroPainter.h"
#include "LabelRenderer.h"
#include "SpriteList.h"
#include "SpritePainter.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxPage = 2048;
constexpr int kPadding = 2;

struct Options {
    fs::path lists = fs::path(PEG_SOURCE_ASSETS) / ".." / "tools" / "sprites";
    fs::path out = fs::path(PEG_SOURCE_ASSETS) / "Atlas";
    std::string font = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    bool anchors = false;
    std::vector<std::string> atlases;
};

// Options and atlas names may be mixed in any order. Names are collected in the order given, and a
// repeated option keeps its last value.
Options ParseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Advances i, so the loop doesn't read the value as an argument of its own. The next
        // argument is taken as it stands, even when it starts with '-'.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
            return argv[++i];
        };
        if (a == "--lists") {
            o.lists = value();
        } else if (a == "--out") {
            o.out = value();
        } else if (a == "--font") {
            o.font = value();
        } else if (a == "--anchors") {
            o.anchors = true;
        } else if (a == "--help" || a == "-h") {
            std::cout << "usage: gen_atlas [--lists DIR] [--out DIR] [--font FILE] [--anchors] [ATLAS ...]\n";
            std::exit(0);
        } else if (!a.empty() && a[0] == '-') {
            throw std::runtime_error("unknown option " + a);
        } else {
            o.atlases.push_back(a);
        }
    }
    return o;
}

// Every list, by atlas name, in name order.
std::map<std::string, std::vector<SpriteEntry>> ReadLists(const fs::path& dir, std::set<std::string>* trimmed) {
    if (!fs::is_directory(dir)) throw std::runtime_error("no sprite list folder " + dir.string());
    std::vector<fs::path> files;
    // Subfolders aren't searched, and files with another extension are ignored.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
    // A directory iterator has no defined order. Sorting makes the reading order, and with it
    // which of two duplicate sprites is reported, the same on each run.
    std::sort(files.begin(), files.end());
    // An overflow page of list X is named X_2, X_3...: a list of such a name would be overwritten.
    for (const auto& a : files)
        for (const auto& b : files) {
            // Hero.txt and Hero_2.txt clash, because what follows "Hero_" consists of digits,
            // while Hero_old.txt is fine. A list compared with itself can't match, as its name is
            // shorter than base.
            const std::string base = a.stem().string() + "_";
            const std::string other = b.stem().string();
            if (other.size() > base.size() && other.rfind(base, 0) == 0 &&
                other.find_first_not_of("0123456789", base.size()) == std::string::npos)
                throw std::runtime_error("list " + other + ".txt clashes with the overflow pages of " +
                                         a.stem().string() + ".txt; rename it");
        }
    std::map<std::string, std::vector<SpriteEntry>> lists;
    // Shared by all the lists, so a sprite name must be unique across atlases and not just within
    // one. Frames are already expanded at this point, so their final names are compared.
    std::map<std::string, std::string> seen;  // sprite name -> where
    for (const auto& f : files) {
        bool trim = false;
        auto specs = SpriteList::Read(f, &trim);
        if (trim && trimmed) trimmed->insert(f.stem().string());
        for (const auto& s : specs) {
            // emplace leaves an existing entry untouched, so on a duplicate it->second still tells
            // where the name was first defined.
            const auto [it, fresh] = seen.emplace(s.name, s.where);
            if (!fresh)
                throw std::runtime_error(s.where + ": sprite " + s.name + " already defined at " +
                                         it->second);
        }
        lists.emplace(f.stem().string(), std::move(specs));
    }
    return lists;
}

// Lists hero frames by atlas name and then in list order. The sprite size is passed along because
// the hand position is printed in pixels of that sprite.
void PrintAnchors(const std::map<std::string, std::vector<SpriteEntry>>& lists) {
    std::printf("sprite, hand x, hand y (pixels from the bottom-left corner), weapon turn (degrees, ccw)\n");
    for (const auto& [atlas, specs] : lists)
        for (const auto& s : specs)
            if (s.shape == "hero") {
                const auto a = HeroPainter::AnchorOf(s.variant, s.frame, s.width, s.height);
                std::printf("%s, %.1f, %.1f, %.0f\n", s.name.c_str(), static_cast<double>(a.handX),
                            static_cast<double>(a.handY), static_cast<double>(a.weaponDegrees));
            }
}

// Paints the sprites, packs them into pages and writes the result. The packer is given sizes
// alone, so sizes and sprites must stay in the same order, with one element each per entry.
void Build(const std::string& atlas, const std::vector<SpriteEntry>& specs, bool trim, SpritePainter& painter,
           const AtlasWriter& writer) {
    std::vector<PaintedSprite> sprites;
    std::vector<AtlasPacker::Size> sizes;
    for (const auto& s : specs) {
        sprites.push_back(painter.Paint(s));
        sizes.push_back({s.width, s.height});
    }
    const auto pages = AtlasPacker(kMaxPage, kPadding, trim).Pack(sizes);
    const auto names = writer.Write(atlas, sprites, pages);
    // Relies on the writer returning one name per page, in page order.
    for (std::size_t p = 0; p < pages.size(); ++p)
        std::printf("%s: %zu sprites on %dx%d\n", names[p].c_str(), pages[p].placements.size(),
                    pages[p].width, pages[p].height);
    if (pages.size() > 1)
        std::printf("note: %s overflowed into %zu pages; its sprites are only found under the page names\n",
                    atlas.c_str(), pages.size());
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options o = ParseArgs(argc, argv);
        std::set<std::string> trimmed;
        // All lists are read even when a single atlas is requested, so an error or a duplicate
        // name in any of them stops the run before something is written.
        const auto lists = ReadLists(o.lists, &trimmed);
        // Returns before the label renderer is created, so printing anchors needs no font.
        if (o.anchors) {
            PrintAnchors(lists);
            return 0;
        }
        std::vector<std::string> atlases = o.atlases;
        if (atlases.empty())
            for (const auto& [name, specs] : lists) atlases.push_back(name);
        LabelRenderer labels(o.font);
        // The painter keeps a reference to labels, which must therefore be declared first and
        // outlive it.
        SpritePainter painter(labels);
        const AtlasWriter writer(o.out);
        for (const auto& atlas : atlases) {
            // Names are looked up one at a time, so atlases listed before an unknown name have
            // been built by the time this throws.
            const auto it = lists.find(atlas);
            if (it == lists.end())
                throw std::runtime_error("no sprite list " + atlas + ".txt in " + o.lists.string());
            Build(atlas, it->second, trimmed.count(atlas) > 0, painter, writer);
        }
        return 0;
    } catch (const std::exception& e) {
        // Errors from parsing, reading and painting all end up here as one message on stderr and
        // exit code 1.
        std::fprintf(stderr, "gen_atlas: %s\n", e.what());
        return 1;
    }
}
