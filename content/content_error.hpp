#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace content {

// A content file that cannot be used; the message names the file, the entry and the fault.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws the ContentError "content/<file>: <entry>: <what>".
[[noreturn]] inline void failContent(std::string_view file, const std::string& entry, const std::string& what) {
    throw ContentError("content/" + std::string(file) + ": " + entry + ": " + what);
}

}  // namespace content
