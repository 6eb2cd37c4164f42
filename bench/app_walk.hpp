// What the benchmarks that walk the whole app share: the catalogue panels'
// buttons and this process's memory figures.
#pragma once

#include <fstream>
#include <string>

namespace bench {

// The catalogue menu's button that opens a panel is the panel's name after "bt".
inline std::string panelButton(const std::string& panel) { return "bt" + panel; }

// A memory figure of this process from /proc/self/status ("VmRSS:", "VmHWM:", ...), in MiB.
inline double statusMiB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024;
    return 0;
}

}  // namespace bench
