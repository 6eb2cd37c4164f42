// The floor the app's start is measured against, as a whole process: a bare
// SDL2 program that opens the app's window, draws one CJK line in a font found
// by fontconfig, presents it and waits until it is closed.
#include "bench/cjk_floor.hpp"

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0 || !FcInit()) return 1;
    {
        bench::CjkFloor floor;
        if (!floor.presented()) return 1;
        for (SDL_Event e; SDL_WaitEvent(&e) && e.type != SDL_QUIT;) {
        }
    }
    TTF_Quit();
    SDL_Quit();
    return 0;
}
