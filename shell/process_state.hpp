// The class-wide fields of the shell's component classes, one record per
// class under the names the app requires. This is the shell's only state
// that outlives a screen; a restart of the app starts it afresh.
#pragma once

namespace platform {
class Object;
}

namespace shell {

// Audio: the music keeper in force. Only compared with live objects, never
// followed, so it may name an object that is gone.
struct AudioClassFields {
    const platform::Object* _instance = nullptr;
};

struct ShellProcessState {
    AudioClassFields Audio;
};

ShellProcessState& shellProcessState();

}  // namespace shell
