/*
 * Keeps one shared link, which Reset empties in place, so held references stay valid.
 */
#include "battle/BattleHudLink.h"

BattleHudLink& BattleHudLink::Instance() {
    static BattleHudLink link;
    return link;
}

void BattleHudLink::Reset() {
    Instance() = BattleHudLink{};
}
