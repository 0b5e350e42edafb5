/*
 * Turns each monster row into a record keyed by its idx, which other code then looks up by that
 * number. The raw rows are needed only during the loop and are cleared at the end.
 */
#include "data/Table_Monster.h"

void Table_Monster::jsonParse(const TextResource* resource) {
    if (!resource) return;
    SetJsonParse(*resource);
    for (int i = 0; i < GetDataCount(); ++i) {
        TableInfo::MonsterInfo r;
        r.idx = GetData_Int(i, "idx");
        r.atkType = GetData_Int(i, "atk_type");
        r.posType = GetData_Int(i, "pos_type");
        r.name = GetData_String(i, "name");
        r.atkBoundary = GetData_Int(i, "atk_boundary");
        r.moveValue = GetData_Int(i, "move_value");
        r.moveTurn = GetData_Int(i, "move_turn");
        r.atkTurn = GetData_Int(i, "atk_turn");
        r.hp = GetData_Int(i, "monster_hp");
        r.atk = GetData_Int(i, "monster_atk");
        r.coin = GetData_Int(i, "kill_coin");
        r.exp = GetData_Int(i, "kill_exp");
        r.img = GetData_String(i, "img");
        // Saved before the move so that the repeated-key message can still name it.
        int key = r.idx;
        if (!infos.Insert(key, std::move(r))) ThrowDataError(i, "idx", "repeated key " + std::to_string(key));
    }
    ClearJsonData();
}
