#include "tools/ToolsTypes.h"

#include "popups/PopupsTypes.h"

void RegisterToolsTypes() {
    static const bool done = [] {
        RegisterPopupsTypes();
        RegisterDebugObject();
        return true;
    }();
    (void)done;
}
