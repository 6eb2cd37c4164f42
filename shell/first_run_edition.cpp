#include "shell/first_run_edition.hpp"

#include "platform/debug_log.hpp"
#include "platform/settings_store.hpp"
#include "shell/edition_table.hpp"

namespace shell {

void Linguasistema::start() {
    pegou = ctx().store().read(kPegouLingua);
    if (pegou > 1) {
        ctx().log().write(kAlreadyMappedLine);
        return;
    }
    ctx().log().write(kMappedLine);
    // A language without an edition leaves "lingua" alone; the menu stores USA then.
    if (const Edition* e = editionForDeviceLanguage(ctx().deviceLanguage())) ctx().store().write(kLingua, e->code);
    ctx().store().write(kPegouLingua, 2);
}

}  // namespace shell
