#pragma once

#include <string>

#include "framework/MorData.h"

// The discoveries found so far ("discovered_ids"), in the order found. Nothing here saves: the
// caller that finishes a change saves the store.
class DiscoveryDataManager {
public:
    // The stored list itself: changes reach the file with the next save.
    static Morva::SharedStringList DiscoveredIds();
    static bool IsDiscovered(const std::string& id);
    // Appends `id`; an id already found is logged as an error and changes nothing.
    static void Discover(const std::string& id);
};
