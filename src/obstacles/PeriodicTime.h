#pragma once

// The back-and-forth time shared by swinging movements and swinging rotators: advances `timer`
// by `deltaTime`, folded into one period, and returns where the swing stands, from 0 (start)
// up to 1 (end) in the first half of the period and back down to 0 in the second.
float AdvancePeriodicTime(float& timer, float periodDuration, float deltaTime);
