/*
 * Keeps one shared set of hooks; Reset overwrites it with empty ones.
 */
#include "battle/BattlePopupLink.h"

BattlePopupLink& BattlePopupLink::Instance() {
    static BattlePopupLink link;
    return link;
}

void BattlePopupLink::Reset() {
    Instance() = BattlePopupLink{};
}
