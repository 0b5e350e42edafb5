#include "tools/ToolsTypes.h"

#include "popups/PopupsTypes.h"

void RegisterToolsTypes() {
    static const bool done = [] {
        RegisterPopupsTypes();
        RegisterDebugObject();
#ifdef PEG_DEV_TOOLS
        RegisterCreateMap();
        RegisterCreateSamplePeg();
        RegisterCreatePlayMode();
#endif
        return true;
    }();
    (void)done;
}
