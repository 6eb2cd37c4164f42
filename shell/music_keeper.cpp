#include "shell/music_keeper.hpp"

#include "shell/process_state.hpp"

namespace shell {

void Audio::create() {
    AudioClassFields& fields = shellProcessState().Audio;
    if (fields._instance && ctx().exists(fields._instance)) {
        ctx().destroy(&object());  // the newcomer goes; the keeper in force plays on
        return;
    }
    fields._instance = &object();
    object().setSurviveLoads(true);
}

}  // namespace shell
