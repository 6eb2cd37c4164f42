// Preloaded into a whole process (the app or the floor) by bench/real_window.py:
// at each of its first SDL_RenderPresent calls it appends the milliseconds since
// the launch (PROBE_T0_NS, CLOCK_MONOTONIC) and the peak resident memory so far to
// PROBE_OUT, and it ends the process after PROBE_PRESENTS of them.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

long peakKiB() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    char line[256];
    long kib = -1;
    while (f && fgets(line, sizeof line, f))
        if (strncmp(line, "VmHWM:", 6) == 0) kib = std::atol(line + 6);
    if (f) std::fclose(f);
    return kib;
}

}  // namespace

extern "C" void SDL_RenderPresent(void* renderer) {
    using Present = void (*)(void*);
    static Present real = nullptr;
    static int presents = 0;
    if (!real) real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    real(renderer);
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* t0 = getenv("PROBE_T0_NS");
    const char* out = getenv("PROBE_OUT");
    const char* most = getenv("PROBE_PRESENTS");
    double ms = (static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec) - (t0 ? std::atof(t0) : 0)) / 1e6;
    if (out) {
        std::FILE* f = std::fopen(out, "a");
        if (f) {
            std::fprintf(f, "%.3f %ld\n", ms, peakKiB());
            std::fclose(f);
        }
    }
    if (++presents >= (most ? std::atoi(most) : 1)) _exit(0);
}
