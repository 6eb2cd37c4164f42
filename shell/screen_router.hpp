// carregatela: opens the screens of the current edition. Each operation
// loads one screen of the edition table by the code its last frame step read;
// a code or column without an entry does nothing.
#pragma once

#include <cstdint>

#include "platform/component.hpp"
#include "shell/edition_table.hpp"

namespace shell {

class Carregatela : public platform::Component {
public:
    Carregatela();

private:
    void frame() override;
    void open(ScreenColumn column);

    int32_t lingua = 0;  // 0 until the screen's first frame step
};

}  // namespace shell
