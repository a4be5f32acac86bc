// Box2D times every step and every island for its profile, reading the system clock some hundred
// thousand times in a level's autoplay. The game never reads that profile, so its timers here
// take the place of the library's (the executable's definitions win at dynamic link time) and
// never touch the clock.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
