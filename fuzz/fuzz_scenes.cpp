// Scenes: "<name>\n<json>", written as Scenes/<name>.json under a copy of the asset root (the other asset
// folders are links to the shipped ones), built through the scene loader and run for a frame.
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BuildPaths.h"
#include "FuzzSupport.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"

namespace fs = std::filesystem;

namespace {

// Built on first use and kept for the whole process. Scenes is a real folder while the other
// entries are links, so the files written here never land in the shipped assets.
const fs::path& Root() {
    static const fs::path root = [] {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/peg_fuzz_scenes_XXXXXX";
        if (!mkdtemp(pattern)) fuzz::Fail("no temporary folder");
        fs::path r = pattern;
        for (const auto& entry : fs::directory_iterator(PEG_SOURCE_ASSETS))
            if (entry.path().filename() != "Scenes")
                fs::create_directory_symlink(entry.path(), r / entry.path().filename());
        fs::create_directory(r / "Scenes");
        std::atexit([] { fs::remove_all(Root()); });
        return r;
    }();
    return root;
}

// Accepts 1 to 40 letters, digits or underscores. With no slash or dot allowed, the name cannot
// lead out of the Scenes folder.
bool PlainName(std::string_view name) {
    if (name.empty() || name.size() > 40) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Init();
    std::string_view name, text;
    // Returning -1 tells libFuzzer to keep the input out of its corpus.
    if (!fuzz::SplitFirstLine(fuzz::Text(data, size), name, text) || !PlainName(name)) return -1;
    const fs::path file = Root() / "Scenes" / (std::string(name) + ".json");
    {
        // The inner scope closes the stream, so the text is flushed before the loader opens the
        // file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // Init set the shipped root and manifest only once per process, so both are put back after the
    // run.
    engine::Resources::SetRoot(Root());
    engine::Resources::SetManifestFile(fs::path());
    fuzz::RunLoader([&] {
        std::string error;
        if (engine::SceneLoader::Build(std::string(name), error)) engine::Runtime::Frame(1.0 / 60.0);
    });
    engine::Runtime::Reset();
    engine::Resources::SetRoot(PEG_SOURCE_ASSETS);
    engine::Resources::SetManifestFile(fs::path(PEG_MANIFEST_PATH));
    fs::remove(file);
    return 0;
}
