#include "popups/PopupsTypes.h"

#include "battle/BattleTypes.h"

void RegisterPopupsTypes() {
    static const bool done = [] {
        RegisterBattleTypes();
        RegisterPopup_Term();
        return true;
    }();
    (void)done;
}
