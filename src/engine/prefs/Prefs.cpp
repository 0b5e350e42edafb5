#include "engine/prefs/Prefs.h"

#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {
namespace {

// Never destroyed: a store closed during static destruction could log through an already destroyed logger.
std::unique_ptr<PreferenceStore>& Installed() {
    static auto* store = new std::unique_ptr<PreferenceStore>(std::make_unique<MemoryPreferenceStore>());
    return *store;
}

}  // namespace

void Prefs::Install(std::unique_ptr<PreferenceStore> store) {
    if (!store) store = std::make_unique<MemoryPreferenceStore>();
    // Move the old store out first so that its destructor runs while the new one is already reachable.
    std::unique_ptr<PreferenceStore> old = std::move(Installed());
    Installed() = std::move(store);
}

PreferenceStore& Prefs::Store() {
    return *Installed();
}

}  // namespace engine
