#include "lobby/Lobby_SkillInfo.h"

#include "engine/data/TypeRegistry.h"

namespace {

const bool registered = engine::TypeRegistry::Register<Lobby_SkillInfo>("Lobby_SkillInfo");

}  // namespace
