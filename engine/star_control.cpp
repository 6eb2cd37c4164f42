/*
 * Turns kept best scores into visible stars. start() reads the scores once and stores a star count
 * per category row; frame() then activates that many star objects on every frame and also handles
 * the back key. A score that changes after start() is therefore not picked up until start() runs
 * again. Stars are only ever switched on here, so the layout has to supply them inactive.
 */
#include "engine/star_control.hpp"

#include "content/settings_keys.hpp"
#include "platform/settings_store.hpp"

namespace engine {

using content::SignCategory;

namespace {

constexpr SignCategory R = SignCategory::regulatory;
constexpr SignCategory W = SignCategory::warning;
constexpr SignCategory A = SignCategory::auxiliary;
constexpr SignCategory T = SignCategory::tourist;

}  // namespace

std::array<std::string_view, 3> CategoryStars::starFields(SignCategory category) {
    switch (category) {
        case SignCategory::regulatory:
            return {"estrlaregulacao1", "estrlaregulacao2", "estrlaregulacao3"};
        case SignCategory::warning:
            return {"estrelaadvertencia1", "estrelaadvertencia2", "estrelaadvertencia3"};
        case SignCategory::auxiliary:
            return {"estrelaauxiliar1", "estrelaauxiliar2", "estrelaauxiliar3"};
        case SignCategory::tourist:
            return {"estrelaturismo1", "estrelaturismo2", "estrelaturismo3"};
    }
    // Reached only by a value outside the enum; the names are then empty.
    return {};
}

// Returns a reference to the pointer itself, so bind() can register the slot and frame() can read
// it later. The index must be 0 to 2; it is not checked.
platform::Object*& CategoryStars::star(SignCategory category, int index) {
    switch (category) {
        case SignCategory::regulatory:
            return estrlaregulacao_[index];
        case SignCategory::warning:
            return estrelaadvertencia_[index];
        case SignCategory::auxiliary:
            return estrelaauxiliar_[index];
        case SignCategory::tourist:
            break;
    }
    return estrelaturismo_[index];
}

void CategoryStars::bind(platform::Binder& b) {
    for (SignCategory c : {W, R, A, T}) {
        auto names = starFields(c);
        for (int i = 0; i < 3; ++i) b.object(names[static_cast<size_t>(i)], star(c, i));
    }
}

void CategoryStars::start() {
    const platform::SettingsStore& store = ctx().store();
    // A code that matches no row leaves earned_ empty, and no star is lit.
    const int32_t lingua = store.read(content::keys::kLingua);
    // Every row of every edition is read, whatever the stored code; the stored edition's are kept.
    earned_.clear();
    for (const StarRow& row : library_.starRows()) {
        const int32_t best = store.read(row.key);
        // With thresholds of 10 for two stars and 20 for three, a best of 12 gives 2, so frame()
        // lights indexes 0 and 1.
        if (row.lingua == lingua) earned_.push_back({row.category, starCount(best, row.stars)});
    }
}

void CategoryStars::frame() {
    // Held, not newly pressed: a key still down from a result screen leads on to the menu.
    if (ctx().backHeld()) ctx().loadScreen("menu");

    for (const Earned& row : earned_)
        for (int s = 0; s < row.stars; ++s)
            if (platform::Object* o = star(row.category, s)) o->setActive(true);
}

}  // namespace engine
