#include "shell/first_run_edition.hpp"

#include "platform/debug_log.hpp"
#include "platform/settings_store.hpp"
#include "content/settings_keys.hpp"

namespace shell {

void Linguasistema::start() {
    pegou = ctx().store().read(content::keys::kPegouLingua);
    if (pegou > 1) {
        ctx().log().write(kAlreadyMappedLine);
        return;
    }
    ctx().log().write(kMappedLine);
    // A language without an edition leaves "lingua" alone; the menu stores the default edition then.
    if (const content::Edition* e = library_.editionForDeviceLanguage(ctx().deviceLanguage()))
        ctx().store().write(content::keys::kLingua, e->code);
    ctx().store().write(content::keys::kPegouLingua, 2);
}

}  // namespace shell
