#pragma once

// The developer tools' component types. RegisterToolsTypes() registers them and those of the layers below;
// calling it again does nothing.
void RegisterToolsTypes();

void RegisterDebugObject();
#ifdef PEG_DEV_TOOLS
void Registerframe_count();
void RegisterMovie_Scene();
void RegisterMovie_Monster();
#endif
