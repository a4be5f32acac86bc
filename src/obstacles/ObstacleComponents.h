#pragma once

// Lets scene and template files name the obstacle components and the keys testbed's driver.
void RegisterObstacleComponents();
