// carregatela: opens the screens of the current edition. Each operation
// loads one screen of the edition table by the code its last frame step read;
// a code or column without an entry does nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/component.hpp"
#include "content/content_library.hpp"

namespace shell {

inline constexpr std::string_view kMenuScreen = "menu";

class Carregatela : public platform::Component {
public:
    // The library must outlive the component.
    explicit Carregatela(const content::ContentLibrary& library);

private:
    void frame() override;
    void open(content::ScreenColumn column);

    const content::ContentLibrary& library_;

    int32_t lingua = 0;  // 0 until the screen's first frame step
};

}  // namespace shell
