// linguasistema: maps the device language to an edition once per
// installation, at its start step, before the menu's first frame step
// stores the default edition.
#pragma once

#include <cstdint>

#include "content/content_library.hpp"
#include "platform/component.hpp"

namespace shell {

inline constexpr const char* kMappedLine = "pegou lingua";
inline constexpr const char* kAlreadyMappedLine = "nao pegou lingua";

class Linguasistema : public platform::Component {
public:
    // The library must outlive the component.
    explicit Linguasistema(const content::ContentLibrary& library) : library_(library) {}

private:
    void start() override;

    const content::ContentLibrary& library_;

    int32_t pegou = 0;  // "pegoulingua" as read at start
};

}  // namespace shell
