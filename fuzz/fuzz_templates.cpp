// Templates (prefabs): parsed, built, attached to the scene for a frame, and destroyed.
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/TemplateLoader.h"

namespace {

// Text that does not parse or build is an ordinary outcome and ends the run quietly. Attach takes
// over the tree from the unique_ptr, so from then on the raw pointer is what Destroy is given.
void Load(std::string_view text) {
    std::string error;
    auto doc = engine::TemplateLoader::Parse(text, "Prefabs/Fuzz", error);
    if (!doc) return;
    std::unique_ptr<engine::GameObject> tree = engine::TemplateLoader::Build(*doc, "Prefabs/Fuzz", error);
    if (!tree) return;
    engine::GameObject* root = engine::GameObject::Attach(std::move(tree), nullptr);
    engine::Runtime::Frame(1.0 / 60.0);
    engine::GameObject::Destroy(root);
    // Leaves the next input a fresh runtime, as one process handles many inputs.
    engine::Runtime::Reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Init();
    fuzz::RunLoader([&] { Load(fuzz::Text(data, size)); });
    return 0;
}
