#include "battle/popups/Popup_DeBuff_Info.h"

#include "engine/data/TypeRegistry.h"

namespace {
const bool registered = engine::TypeRegistry::Register<Popup_DeBuff_Info>("Popup_DeBuff_Info");
}  // namespace
