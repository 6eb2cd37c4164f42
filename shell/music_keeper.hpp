// Audio: keeps the background music's object alive across screen loads.
// Only one keeper is in force per process; a screen that brings another one
// loses that object as soon as it is created.
#pragma once

#include "platform/component.hpp"

namespace shell {

class Audio : public platform::Component {
private:
    void create() override;
};

}  // namespace shell
