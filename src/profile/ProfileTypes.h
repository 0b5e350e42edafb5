#pragma once

// The profile's component types (the reward cell). RegisterProfileTypes() registers them and those of
// the layers below; calling it again does nothing.
void RegisterProfileTypes();

void RegisterItem_Reward();
