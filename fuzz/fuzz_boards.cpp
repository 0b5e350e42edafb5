// Boards: a board template built and readied as a battle readies it (pegs found, refresh and critical
// pegs picked, a neighbour search), then a few physics steps.
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "battle/board/Peg_Map.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/TemplateLoader.h"

namespace {

void Load(std::string_view text) {
    std::string error;
    auto doc = engine::TemplateLoader::Parse(text, "Prefabs/Peg_Map/Map_Fuzz", error);
    if (!doc) return;
    auto tree = engine::TemplateLoader::Build(*doc, "Prefabs/Peg_Map/Map_Fuzz", error);
    if (!tree) return;
    engine::GameObject* board = engine::GameObject::Attach(std::move(tree), nullptr);
    if (Peg_Map* map = board->GetComponent<Peg_Map>()) {
        map->InitMap();
        (void)map->GetStartPos();
        map->SetRandomCriticalPeg();
        if (!map->GetListPeg().empty()) {
            Peg* first = map->GetListPeg().front();
            (void)map->FindAroundPeg(first, 3);
            map->SetRefreshPeg(first);
        }
        map->DrawPegAll();
    }
    for (int i = 0; i < 3; ++i) engine::Runtime::Frame(1.0 / 60.0);
    engine::GameObject::Destroy(board);
    engine::Runtime::Reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Init();
    fuzz::RunLoader([&] { Load(fuzz::Text(data, size)); });
    return 0;
}
