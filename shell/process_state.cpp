/*
 * Holds one record for the process, built on first call.
 */
#include "shell/process_state.hpp"

namespace shell {

ShellProcessState& shellProcessState() {
    static ShellProcessState state;
    return state;
}

}  // namespace shell
