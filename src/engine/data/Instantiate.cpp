#include "engine/data/Instantiate.h"

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/ExternalRefs.h"
#include "engine/data/TemplateLoader.h"
#include "engine/data/TemplateWriter.h"

namespace engine {

GameObject* Instantiate(GameObject* original, GameObject* parent) {
    if (!original) {
        LogError("Instantiate: no object to clone");
        return nullptr;
    }
    ExternalRefs externals;
    std::string error;
    auto doc = TemplateWriter::WriteTree(*original, error, &externals);
    std::unique_ptr<GameObject> tree;
    if (doc)
        tree = TemplateLoader::Build(*doc, "clone of '" + original->name() + "'", error,
                                     &externals);
    if (!tree) {
        LogError("Instantiate: " + error);
        return nullptr;
    }
    return GameObject::Attach(std::move(tree), parent);
}

}  // namespace engine
