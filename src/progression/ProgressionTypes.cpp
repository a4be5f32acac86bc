/*
 * Registers one component and five asset types under the names that files use for them. Each
 * string is matched against authored data, such as the "type" entry of a level list, so changing
 * one breaks the files that use it.
 */
#include "progression/ProgressionTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/ScriptableObject.h"
#include "progression/BoosterType.h"
#include "progression/BoosterTypeList.h"
#include "progression/Discovery.h"
#include "progression/LevelData.h"
#include "progression/LevelDataManager.h"
#include "progression/LevelListData.h"

void RegisterProgressionTypes() {
    stage::ComponentRegistry::Register<LevelDataManager>("LevelDataManager");
    stage::AssetRegistry::Register<LevelData>("LevelData");
    stage::AssetRegistry::Register<LevelListData>("LevelListData");
    stage::AssetRegistry::Register<BoosterType>("BoosterType");
    stage::AssetRegistry::Register<BoosterTypeList>("BoosterTypeList");
    stage::AssetRegistry::Register<Discovery>("Discovery");
}
