#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Morva {

// How a StageSingleton's instance comes to life and whether it survives scene loads. Each
// singleton class declares one as its static member `Attribute`.
struct StageSingletonAttribute {
    enum class Type : std::int32_t {
        ExistsInScene = 0,        // the first object of the class in the loaded scenes
        LoadedFromResources = 1,  // a copy of the template named resourcesLoadPath
        CreateOnNewEntity = 2,    // a new object "<class> Singleton" with the component added
    };

    StageSingletonAttribute(Type singletonCreateType, bool destroyInstanceOnLevelLoad,
                            std::string resourcesPath = "")
        : singletonTypePriority{singletonCreateType},
          destroyOnLoad(destroyInstanceOnLevelLoad),
          resourcesLoadPath(std::move(resourcesPath)) {}
    StageSingletonAttribute(std::vector<Type> singletonCreateTypePriority,
                            bool destroyInstanceOnLevelLoad, std::string resourcesPath = "")
        : singletonTypePriority(std::move(singletonCreateTypePriority)),
          destroyOnLoad(destroyInstanceOnLevelLoad),
          resourcesLoadPath(std::move(resourcesPath)) {}

    std::vector<Type> singletonTypePriority;  // tried in this order
    bool destroyOnLoad;                       // false: the instance survives scene loads
    std::string resourcesLoadPath;            // template name, for LoadedFromResources
};

}  // namespace Morva
