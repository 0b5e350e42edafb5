#pragma once

// The developer tools' component types. RegisterToolsTypes() registers them and those of the layers below;
// calling it again does nothing.
void RegisterToolsTypes();

void RegisterDebugObject();
