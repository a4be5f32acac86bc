#pragma once

// The engine's own analytics service: one event at each level start.
class StageAnalyticsManager {
public:
    // "level_start" with the current level number as the integer "level_index".
    static void SendLevelStart();
};
