#include "shell/register_shell.hpp"

namespace shell {

void registerShellComponents(platform::ComponentRegistry&) {}

}  // namespace shell
