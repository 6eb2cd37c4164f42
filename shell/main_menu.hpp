// linguagem: the main menu. Shows the current edition's flag, offers the
// panel of the eight flags that change it, the mute toggle that persists in
// the store, and quit. Stores the default edition (USA) when no edition is stored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "content/content_library.hpp"

namespace shell {

class Linguagem : public platform::Component {
public:
    // The library must outlive the component.
    explicit Linguagem(const content::ContentLibrary& library);

    // Set in the layout, never assigned by code.
    platform::Object* btpais = nullptr;  // shows the current edition's flag
    platform::Object* botoes = nullptr;  // the flag panel
    platform::Object* btmute = nullptr;  // the mute button's picture
    // Flag pictures by edition, in table order (fields brasil, espanha, usa, ...).
    std::vector<std::string> flags;
    std::string mutado;     // shown while the sound is off
    std::string desmutado;  // shown while the sound is on

    // Mute state: 0 sound on, 1 muted, 2 or more a request to turn the sound
    // back on, which the frame step turns into 0 one frame later.
    int32_t cliquemutar = 0;

private:
    void bind(platform::Binder& b) override;
    void start() override;
    void frame() override;

    void applyMute();
    void hidePanel();

    const content::ContentLibrary& library_;
    int32_t lingua = 0;  // as read by the current frame step
};

}  // namespace shell
