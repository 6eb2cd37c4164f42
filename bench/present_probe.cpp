// Preloaded into a whole process (the app or the floor) by bench/real_window.py:
// at each SDL_RenderPresent it appends to PROBE_OUT the milliseconds since the
// launch (PROBE_T0_NS, CLOCK_MONOTONIC) at which the frame was presented, the
// peak resident memory so far and a hash of the frame's pixels, so that the
// script can tell which frame first looks as the screen settles. It ends the
// process after PROBE_PRESENTS presents, or PROBE_UNTIL_MS after the launch.
// Reading the pixels back costs the probe's own time, which is taken off.
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

struct Rect {
    int x, y, w, h;
};

pthread_mutex_t writing = PTHREAD_MUTEX_INITIALIZER;

double nowNs() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

double launchNs() {
    const char* t0 = getenv("PROBE_T0_NS");
    return t0 ? std::atof(t0) : 0;
}

long peakKiB() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    char line[256];
    long kib = -1;
    while (f && fgets(line, sizeof line, f))
        if (strncmp(line, "VmHWM:", 6) == 0) kib = std::atol(line + 6);
    if (f) std::fclose(f);
    return kib;
}

// FNV-1a of the frame about to be presented, read back in strips so the probe adds no memory to speak of.
uint64_t frameHash(void* renderer) {
    using Size = int (*)(void*, int*, int*);
    using Read = int (*)(void*, const Rect*, uint32_t, void*, int);
    static Size size = reinterpret_cast<Size>(dlsym(RTLD_DEFAULT, "SDL_GetRendererOutputSize"));
    static Read read = reinterpret_cast<Read>(dlsym(RTLD_DEFAULT, "SDL_RenderReadPixels"));
    constexpr uint32_t kArgb8888 = 0x16362004;  // SDL_PIXELFORMAT_ARGB8888
    constexpr int kRows = 16;
    static uint32_t strip[kRows * 4096];
    int w = 0, h = 0;
    if (!size || !read || size(renderer, &w, &h) != 0 || w <= 0 || w > 4096) return 0;
    uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < h; y += kRows) {
        Rect r{0, y, w, h - y < kRows ? h - y : kRows};
        if (read(renderer, &r, kArgb8888, strip, w * 4) != 0) return 0;
        for (int i = 0; i < r.w * r.h; ++i) hash = (hash ^ strip[i]) * 1099511628211ull;
    }
    return hash;
}

void* endAtDeadline(void* ms) {
    double until = launchNs() + *static_cast<double*>(ms) * 1e6;
    for (double left = until - nowNs(); left > 0; left = until - nowNs()) usleep(static_cast<useconds_t>(left / 1000) + 1);
    pthread_mutex_lock(&writing);
    _exit(0);
}

__attribute__((constructor)) void startDeadline() {
    static double ms = 0;
    const char* until = getenv("PROBE_UNTIL_MS");
    if (!until) return;
    ms = std::atof(until);
    pthread_t t;
    if (pthread_create(&t, nullptr, endAtDeadline, &ms) == 0) pthread_detach(t);
}

}  // namespace

extern "C" void SDL_RenderPresent(void* renderer) {
    using Present = void (*)(void*);
    static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static int presents = 0;
    double readStart = nowNs();
    uint64_t hash = frameHash(renderer);
    double readNs = nowNs() - readStart;
    real(renderer);
    double ms = (nowNs() - readNs - launchNs()) / 1e6;
    long peak = peakKiB();
    pthread_mutex_lock(&writing);
    if (const char* out = getenv("PROBE_OUT")) {
        if (std::FILE* f = std::fopen(out, "a")) {
            std::fprintf(f, "%.3f %ld %016llx\n", ms, peak, static_cast<unsigned long long>(hash));
            std::fclose(f);
        }
    }
    const char* most = getenv("PROBE_PRESENTS");
    if (most && ++presents >= std::atoi(most)) _exit(0);
    pthread_mutex_unlock(&writing);
}
