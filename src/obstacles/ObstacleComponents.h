#pragma once

// Lets scene and template files name the obstacle components.
void RegisterObstacleComponents();
