#pragma once

// The developer tools' component types. RegisterToolsTypes() registers them and those of the layers below;
// calling it again does nothing.
void RegisterToolsTypes();

void RegisterDebugObject();

// The board editor and its test play: registered in development builds only, so a release build cannot
// start the editor's scene.
void RegisterCreateMap();
void RegisterCreateSamplePeg();
void RegisterCreatePlayMode();
#ifdef PEG_DEV_TOOLS
void Registerframe_count();
void RegisterMovie_Scene();
void RegisterMovie_Monster();
#endif
