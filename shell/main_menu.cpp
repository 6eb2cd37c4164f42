#include "shell/main_menu.hpp"

#include "platform/settings_store.hpp"

namespace shell {

Linguagem::Linguagem() {
    for (const Edition& e : editions()) {
        int code = e.code;
        // Spain's button writes before it hides the panel; the others hide first.
        bool writeFirst = e.code == 2;
        operation(std::string(e.flagButton), [this, code, writeFirst] {
            if (writeFirst) ctx().store().write(kLingua, code);
            hidePanel();
            if (!writeFirst) ctx().store().write(kLingua, code);
        });
    }
    operation("botoespaises", [this] {
        if (botoes) botoes->setActive(true);
    });
    operation("btvoltar", [this] { hidePanel(); });
    operation("btsair", [this] { ctx().quit(); });
    operation("btmutar", [this] { ++cliquemutar; });
}

void Linguagem::bind(platform::Binder& b) {
    b.object("btpais", btpais);
    b.object("botoes", botoes);
    b.object("btmute", btmute);
    std::span<const Edition> all = editions();
    for (size_t i = 0; i < all.size() && i < flags.size(); ++i) b.text(all[i].flagPicture, flags[i]);
    b.text("mutado", mutado);
    b.text("desmutado", desmutado);
}

void Linguagem::start() { cliquemutar = ctx().store().read(kMutado); }

void Linguagem::frame() {
    applyMute();

    lingua = ctx().store().read(kLingua);
    if (lingua == 0) ctx().store().write(kLingua, kDefaultEdition);  // the flag follows next frame

    std::span<const Edition> all = editions();
    for (size_t i = 0; i < all.size() && i < flags.size(); ++i)
        if (all[i].code == lingua) ctx().loadPicture(btpais, flags[i]);
}

void Linguagem::applyMute() {
    if (cliquemutar == 0) {
        ctx().store().write(kMutado, 0);
        ctx().setAudioPaused(false);
        ctx().loadPicture(btmute, desmutado);
    } else if (cliquemutar == 1) {
        ctx().store().write(kMutado, 1);
        ctx().setAudioPaused(true);
        ctx().loadPicture(btmute, mutado);
    }
    // Unmuting goes through 0 on the next frame, so it lags one frame behind muting.
    if (cliquemutar >= 2) cliquemutar = 0;
}

void Linguagem::hidePanel() {
    if (botoes) botoes->setActive(false);
}

}  // namespace shell
