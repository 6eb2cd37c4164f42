/*
 * Button operations change the stored edition, the panel or a mute counter, and the frame step
 * turns that state into pictures and audio. The start step loads the counter from the store, so a
 * saved mute is applied again by the first frame after it. The flag pictures run parallel to the
 * library's editions, index by index, so both must keep the same order.
 */
#include "shell/main_menu.hpp"

#include "content/settings_keys.hpp"
#include "platform/settings_store.hpp"

namespace shell {

using content::Edition;
namespace keys = content::keys;

Linguagem::Linguagem(const content::ContentLibrary& library)
    : flags(library.editions().size()), library_(library) {
    for (const Edition& e : library.editions()) {
        int code = e.code;
        // Most flag buttons hide the panel first; the edition file says which store first.
        bool writeFirst = e.flagStoresFirst;
        // The operation runs after the loop has ended, so it captures copies of the code and the
        // order flag.
        operation(e.flagButton, [this, code, writeFirst] {
            if (writeFirst) ctx().store().write(keys::kLingua, code);
            hidePanel();
            if (!writeFirst) ctx().store().write(keys::kLingua, code);
        });
    }
    operation("botoespaises", [this] {
        if (botoes) botoes->setActive(true);
    });
    operation("btvoltar", [this] { hidePanel(); });
    operation("btsair", [this] { ctx().quit(); });
    // Only counts the press; the sound and the stored value change in applyMute.
    operation("btmutar", [this] { ++cliquemutar; });
}

void Linguagem::bind(platform::Binder& b) {
    b.object("btpais", btpais);
    b.object("botoes", botoes);
    b.object("btmute", btmute);
    std::span<const Edition> all = library_.editions();
    for (size_t i = 0; i < all.size() && i < flags.size(); ++i) b.text(all[i].flagPicture, flags[i]);
    b.text("mutado", mutado);
    b.text("desmutado", desmutado);
}

void Linguagem::start() { cliquemutar = ctx().store().read(keys::kMutado); }

void Linguagem::frame() {
    applyMute();

    lingua = ctx().store().read(keys::kLingua);
    if (lingua == 0)  // the flag follows next frame
        if (const Edition* byDefault = library_.defaultEdition()) ctx().store().write(keys::kLingua, byDefault->code);

    std::span<const Edition> all = library_.editions();
    for (size_t i = 0; i < all.size() && i < flags.size(); ++i)
        if (all[i].code == lingua) ctx().loadPicture(btpais, flags[i]);
}

// A press while muted takes the counter from 1 to 2: neither branch runs, and it drops to 0 for
// the next frame to unmute. Two presses between frames while unmuted also reach 2 and end unmuted.
void Linguagem::applyMute() {
    if (cliquemutar == 0) {
        ctx().store().write(keys::kMutado, 0);
        ctx().setAudioPaused(false);
        ctx().loadPicture(btmute, desmutado);
    } else if (cliquemutar == 1) {
        ctx().store().write(keys::kMutado, 1);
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
