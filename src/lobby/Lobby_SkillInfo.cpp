#include "lobby/Lobby_SkillInfo.h"

#include "engine/data/TypeRegistry.h"
#include "lobby/LobbyTypes.h"

void RegisterLobby_SkillInfo() {
    engine::TypeRegistry::Register<Lobby_SkillInfo>("Lobby_SkillInfo");
}

