// gen_atlas driven from the command line, as a developer runs it after editing a sprite list.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "AtlasIndex.h"
#include "ToolHarness.h"

namespace {

namespace fs = std::filesystem;
using tool_harness::TempDir;

// A missing tool only records a non-fatal failure and the path is still returned, so the caller
// carries on to its own exit code check.
fs::path GenAtlas() {
    const fs::path tool = tool_harness::ToolPath("gen_atlas");
    if (!fs::exists(tool)) ADD_FAILURE() << "build the gen_atlas target first: " << tool;
    return tool;
}

void Write(const fs::path& file, const std::string& text) {
    // An output stream does not create folders, so the parent comes first. Binary mode keeps each
    // newline as written, and the temporary stream closes at the end of its statement, so the text
    // is on disk before the tool runs.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Both folders lie in the test's own temp directory, so a run with these arguments reads and
// writes nothing of the committed assets.
std::string Args(const TempDir& dir) {
    return "--lists '" + (dir.Path() / "lists").string() + "' --out '" + (dir.Path() / "out").string() + "'";
}

// Names come back as a set, so directory order does not matter when two folders are compared. A
// missing folder counts as empty, which the bad-list test needs when the tool stops before making
// its output folder. Markdown notes are left out.
std::set<std::string> Files(const fs::path& dir) {
    std::set<std::string> names;
    if (!fs::exists(dir)) return names;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() != ".md") names.insert(e.path().filename().string());
    return names;
}

// Pixels of a PNG as RGBA bytes.
std::vector<Uint8> Pixels(const fs::path& png) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (loaded == nullptr) {
        ADD_FAILURE() << png << ": " << IMG_GetError();
        return {};
    }
    // RGBA32 puts the bytes in R, G, B, A order on every platform, so two images compare equal
    // however their PNGs store colour.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::vector<Uint8> bytes;
    for (int y = 0; y < rgba->h; ++y) {
        // A surface row may be padded, so rows are found by pitch but only w * 4 bytes of each are
        // copied. The result is tightly packed: pixel (x, y) starts at (y * w + x) * 4, which the
        // trimmed-page test relies on.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        bytes.insert(bytes.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return bytes;
}

TEST(GenAtlasTool, RegeneratesTheCommittedAtlasesExactly) {
    TempDir dir;
    // Only --out is given here, so the tool works from its default lists.
    const auto result = tool_harness::Run(GenAtlas(), "--out '" + dir.Path().string() + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const fs::path committed = tool_harness::AssetsDir() / "Atlas";
    // Same files: a list edited without rerunning the tool (or a stale page) shows up here.
    ASSERT_EQ(Files(dir.Path()), Files(committed)) << "rerun gen_atlas and commit assets/Atlas";
    for (const auto& name : Files(committed)) {
        SCOPED_TRACE(name);
        // Index files must match byte for byte. Images are compared after decoding, so a different
        // PNG compression of the same picture still passes. The plain == inside EXPECT_TRUE keeps
        // whole pixel buffers out of the failure text.
        if (fs::path(name).extension() == ".json")
            EXPECT_EQ(tool_harness::ReadFile(dir.Path() / name), tool_harness::ReadFile(committed / name));
        else
            EXPECT_TRUE(Pixels(dir.Path() / name) == Pixels(committed / name)) << "pixels differ";
    }
}

TEST(GenAtlasTool, SplitsAnOverfullListIntoPagesAndDropsStalePagesLater) {
    TempDir dir;
    // Two 1100-pixel squares never share a 2048 page.
    Write(dir.Path() / "lists" / "Big.txt",
          "a 1100 1100 solid #FF0000\nb 1100 1100 solid #00FF00\nc 1100 1100 solid #0000FF\nd 8 8 solid "
          "#FFFFFF\n");
    auto result = tool_harness::Run(GenAtlas(), Args(dir));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto pages = AtlasIndex::LoadAll(dir.Path() / "out");
    // The three large squares take a page each, since 1100 + 1100 = 2200 is over 2048. The 8-pixel
    // sprite fits in the 948 pixels left beside one of them, so a fourth page would be wrong.
    ASSERT_EQ(pages.size(), 3u);
    // The first page keeps the bare list name and overflow pages count from _2. The name clash
    // test at the end of this file rests on the same scheme.
    EXPECT_EQ(pages[0].name, "Big");
    EXPECT_EQ(pages[1].name, "Big_2");
    EXPECT_EQ(pages[2].name, "Big_3");
    // A multiset shows a sprite that was placed on two pages, which a set would hide. Which page
    // each sprite lands on is left open.
    std::multiset<std::string> names;
    for (const auto& p : pages) {
        EXPECT_LE(p.imageWidth, 2048);
        EXPECT_LE(p.imageHeight, 2048);
        for (const auto& s : p.sprites) names.insert(s.name);
    }
    EXPECT_EQ(names, (std::multiset<std::string>{"a", "b", "c", "d"}));

    // The list is overwritten and the tool run again into the same output folder, so the files of
    // Big_2 and Big_3 are still there when it starts and it has to delete them.
    Write(dir.Path() / "lists" / "Big.txt", "a 64 64 solid #FF0000\n");
    result = tool_harness::Run(GenAtlas(), Args(dir));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(Files(dir.Path() / "out"), (std::set<std::string>{"Big.json", "Big.png"}));
}

// A trimmed page keeps every sprite whole, each where the index says, and drops the unused rest of the
// power-of-two page the same list gets without the option.
TEST(GenAtlasTool, TrimmedPageIsCutToItsSpritesWithTheSamePixels) {
    // The same sprites in both lists (names are unique across lists, so each list has its own prefix).
    auto list = [](const std::string& p) {
        return p + "wide 300 200 solid #FF0000\n" + p + "tall 100 260 circle #00FF00\n" + p +
               "small 20 20 rect #0000FF\n";
    };
    TempDir dir;
    // P has no option and serves as the reference for T, which differs only in its comment, its
    // @page line and its name prefix.
    Write(dir.Path() / "lists" / "P.txt", list("p_"));
    Write(dir.Path() / "lists" / "T.txt", "# trimmed\n@page trim\n" + list("t_"));
    const auto result = tool_harness::Run(GenAtlas(), Args(dir));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto plain = AtlasIndex::Load(dir.Path() / "out" / "P.json");
    const auto trimmed = AtlasIndex::Load(dir.Path() / "out" / "T.json");
    // One sprite is 300 wide and another 260 high, both over 256, so 512 is the smallest power of
    // two that can hold them on either side.
    EXPECT_EQ(plain.imageWidth, 512);
    EXPECT_EQ(plain.imageHeight, 512);
    // The sprites cover 60000 + 26000 + 400 = 86400 pixels and the limit is 131072, so the trimmed
    // page has some room for gaps but cannot stay near the full 262144.
    EXPECT_LT(trimmed.imageWidth * trimmed.imageHeight, 512 * 512 / 2);
    const auto plainPixels = Pixels(dir.Path() / "out" / "P.png");
    const auto trimmedPixels = Pixels(dir.Path() / "out" / "T.png");
    // Sprites are paired by position because their names differ by prefix. This needs both indexes
    // to keep the same order and the same count.
    ASSERT_EQ(plain.sprites.size(), trimmed.sprites.size());
    for (size_t i = 0; i < plain.sprites.size(); ++i) {
        const auto& a = plain.sprites[i];
        const auto& b = trimmed.sprites[i];
        SCOPED_TRACE(a.name);
        // These checks are fatal because the pixel loops use a's size for both pages, and the
        // bounds below keep the reads inside the trimmed image.
        ASSERT_EQ(a.w, b.w);
        ASSERT_EQ(a.h, b.h);
        ASSERT_LE(b.x + b.w, trimmed.imageWidth);
        ASSERT_LE(b.y + b.h, trimmed.imageHeight);
        // The two copies may sit at different places, so each offset uses its own page's origin
        // and width. A sprite at (10, 2) on a 512-wide page starts at byte (2 * 512 + 10) * 4 =
        // 4136.
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x)
                for (int c = 0; c < 4; ++c)
                    ASSERT_EQ(plainPixels[((a.y + y) * plain.imageWidth + a.x + x) * 4 + c],
                              trimmedPixels[((b.y + y) * trimmed.imageWidth + b.x + x) * 4 + c])
                        << "at " << x << "," << y;
    }
}

TEST(GenAtlasTool, IndexRecordsFramesBordersAndPivots) {
    TempDir dir;
    Write(dir.Path() / "lists" / "T.txt",
          "# comment line\n"
          "fx_{0:0000} 16 16 solid #FF0000 frames=3\n"
          "z_{0}       16 16 circle #00FF00 frames=2\n"
          "sliced      40 30 round-rect #0000FF \"a label\" border=1,2,3,4 pivot=0.25,0\n"
          "panel       64 64 frame9 #808080\n"
          "plain       20 20 rect #808080\n");
    const auto result = tool_harness::Run(GenAtlas(), Args(dir));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto page = AtlasIndex::Load(dir.Path() / "out" / "T.json");
    std::vector<std::string> names;
    for (const auto& s : page.sprites) names.push_back(s.name);
    // Frames count from 0 and expand in place, so the index keeps list order. {0:0000} pads to
    // four digits, giving fx_0000 to fx_0002 for frames=3, while {0} does not pad.
    EXPECT_EQ(names, (std::vector<std::string>{"fx_0000", "fx_0001", "fx_0002", "z_0", "z_1", "sliced",
                                               "panel", "plain"}));
    const auto* sliced = page.Find("sliced");
    ASSERT_NE(sliced, nullptr);
    EXPECT_EQ(sliced->w, 40);
    EXPECT_EQ(sliced->h, 30);
    // The four border numbers and both pivot numbers are stored in the order they are written in
    // the list.
    EXPECT_EQ(sliced->border, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(sliced->pivot, (std::array<double, 2>{0.25, 0.0}));
    // The border is optional, so "no border" differs from a border of zeros. A frame9 sprite gets
    // one without asking, a rect does not, and a pivot left out becomes the centre.
    ASSERT_TRUE(page.Find("panel")->border.has_value()) << "panels slice by default";
    EXPECT_FALSE(page.Find("plain")->border.has_value());
    EXPECT_EQ(page.Find("plain")->pivot, (std::array<double, 2>{0.5, 0.5}));
}

TEST(GenAtlasTool, RejectsBadListsNamingFileAndLine) {
    struct Case {
        const char* text;
        const char* where;
        const char* message;
    };
    // Lines count from 1. The first case puts a good sprite ahead of the bad one, so it also shows
    // that one error holds back the whole list. Some cases sit just past a limit: 2049 is one over
    // the page size, and borders of 5 and 5 need 10 pixels where the sprite has 8.
    const Case cases[] = {
        {"ok 8 8 solid #FFFFFF\nbad 8 8 blob #FFFFFF\n", "L.txt:2", "unknown shape"},
        {"bad 8 8 solid red\n", "L.txt:1", "not a colour"},
        {"bad 8 8 solid\n", "L.txt:1", "expected name width height"},
        {"bad 2049 8 solid #FFFFFF\n", "L.txt:1", "size must be"},
        {"bad 8 x solid #FFFFFF\n", "L.txt:1", "not a whole number"},
        {"bad 8 8 solid #FFFFFF border=5,0,5,0\n", "L.txt:1", "wider than the sprite"},
        {"bad 8 8 solid #FFFFFF frames=3\n", "L.txt:1", "frame name needs"},
        {"bad 8 8 icon:nothing #FFFFFF\n", "L.txt:1", "unknown icon glyph"},
        {"bad 8 8 solid #FFFFFF \"open label\n", "L.txt:1", "unclosed quote"},
        {"bad 8 8 solid #FFFFFF size=4\n", "L.txt:1", "unknown option"},
        {"twice 8 8 solid #FFFFFF\ntwice 8 8 solid #000000\n", "L.txt:2", "already defined at L.txt:1"},
        {"@page square\nok 8 8 solid #FFFFFF\n", "L.txt:1", "the only atlas option"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case gets a fresh directory, so output from one case cannot be mistaken for output
        // of the next.
        TempDir dir;
        Write(dir.Path() / "lists" / "L.txt", c.text);
        const auto result = tool_harness::Run(GenAtlas(), Args(dir));
        // Non-fatal checks let the remaining cases run after one fails; the trace above tells
        // which list text was in use.
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.output.find(c.where), std::string::npos) << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
        EXPECT_TRUE(Files(dir.Path() / "out").empty()) << "nothing is written for a bad list";
    }
}

TEST(GenAtlasTool, RejectsANameUsedByTwoAtlases) {
    TempDir dir;
    Write(dir.Path() / "lists" / "A.txt", "shared 8 8 solid #FFFFFF\n");
    Write(dir.Path() / "lists" / "B.txt", "shared 8 8 solid #000000\n");
    const auto result = tool_harness::Run(GenAtlas(), Args(dir));
    EXPECT_EQ(result.exitCode, 1);
    // The error is reported at the later list and points back to the earlier one, so this text
    // depends on A being read before B.
    EXPECT_NE(result.output.find("B.txt:1: sprite shared already defined at A.txt:1"), std::string::npos)
        << result.output;
}

// A holds a single small sprite and has no overflow page, yet the pair is refused. The names alone
// decide, so a list that grows later cannot start overwriting another list's page.
TEST(GenAtlasTool, RejectsAListNamedLikeAnotherListsOverflowPage) {
    TempDir dir;
    Write(dir.Path() / "lists" / "A.txt", "one 8 8 solid #FFFFFF\n");
    Write(dir.Path() / "lists" / "A_2.txt", "two 8 8 solid #000000\n");
    const auto result = tool_harness::Run(GenAtlas(), Args(dir));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("A_2.txt clashes with the overflow pages of A.txt"), std::string::npos)
        << result.output;
}

}  // namespace
