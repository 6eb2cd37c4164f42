#pragma once

#include <stdexcept>

namespace content {

// A content file that cannot be used; the message names the file, the entry and the fault.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace content
