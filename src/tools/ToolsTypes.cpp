/*
 * Registers the component types once per process, those of the layers below first, through a
 * static local whose initializer runs on the first call only.
 */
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
        Registerframe_count();
        RegisterMovie_Scene();
        RegisterMovie_Monster();
#endif
        return true;
    }();
    (void)done;
}
