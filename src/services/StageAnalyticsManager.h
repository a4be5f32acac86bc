#pragma once

// The engine's own analytics service: one event at each level start.
class StageAnalyticsManager {
public:
    // "level_start" with the current level number as the integer "level_index".
    static void SendLevelStart();
    // Forgets the started service, so the next event starts it anew (tests).
    static void StopService();
};
