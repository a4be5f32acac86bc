// Loaded into a program with LD_PRELOAD by bench/StartupTime.sh: on the program's Nth
// SDL_RenderPresent (PROBE_PRESENTS, default 1) it prints the wall clock in nanoseconds and ends
// the program at once, so the script can tell how long the program took to show that frame.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static int presents = 0;
    const char* wanted = std::getenv("PROBE_PRESENTS");
    real(renderer);
    if (++presents >= (wanted != nullptr ? std::atoi(wanted) : 1)) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        _exit(0);
    }
}
