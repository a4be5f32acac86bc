#pragma once

// Lets scene, template and data files name the progression types: the component
// LevelDataManager and the data assets LevelData and LevelListData.
void RegisterProgressionTypes();
