#pragma once

// Registers every component and data asset type of every layer, so scene and template files can
// name them. The program and the scene tests call it once.
void RegisterAllTypes();
