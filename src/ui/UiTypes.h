#pragma once

// Lets scene and template files name the screens' components: the menus, the settings buttons
// and the small popups.
void RegisterUiTypes();
