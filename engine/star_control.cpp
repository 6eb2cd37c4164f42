#include "engine/star_control.hpp"

#include "platform/settings_store.hpp"

namespace engine {

using content::SignCategory;

namespace {

constexpr SignCategory R = SignCategory::regulatory;
constexpr SignCategory W = SignCategory::warning;
constexpr SignCategory A = SignCategory::auxiliary;
constexpr SignCategory T = SignCategory::tourist;

// Editions in the order Brazil, Spain, Mexico, USA, Portugal, China, Arabic,
// Korea; within one, regulatory, warning, tourist, auxiliary. Brazil's
// regulatory row gives two stars from 21, below its result screen's 26. The
// USA tourist key has no quiz behind it and stays 0.
constexpr StarRow kStarRows[] = {
    {1, R, "pontoregular", "pontuacaoregula", {21, 49}},
    {1, W, "pontoadvertencia", "pontuacaoadvert", {31, 58}},
    {1, T, "pontoturismo", "pontuacaoturismo", {16, 23}},
    {1, A, "pontoauxiliar", "pontuacaoauxiliar", {9, 16}},
    {2, R, "pontoregulares", "pontuacaoregulaes", {24, 44}},
    {2, W, "pontoadvertenciaes", "pontuacaoadvertes", {26, 44}},
    {2, T, "pontoturismoes", "pontuacaoturismoes", {10, 18}},
    {2, A, "pontoauxiliares", "pontuacaoauxiliares", {9, 16}},
    {5, R, "pontoregulares2", "pontuacaoregulaes2", {16, 28}},
    {5, W, "pontoadvertenciaes2", "pontuacaoadvertes2", {22, 39}},
    {3, R, "pontoregularen", "pontuacaoregulaen", {8, 15}},
    {3, W, "pontoadvertenciaen", "pontuacaoadverten", {28, 51}},
    {3, T, "pontoturismoen", "pontuacaoturismoen", {10, 18}},
    {3, A, "pontoauxiliaren", "pontuacaoauxiliaren", {8, 15}},
    {4, R, "pontoregular2", "pontuacaoregula2", {21, 38}},
    {4, W, "pontoadvertencia2", "pontuacaoadvert2", {26, 44}},
    {4, T, "pontoturismo2", "pontuacaoturismo2", {6, 11}},
    {4, A, "pontoauxiliar2", "pontuacaoauxiliar2", {6, 11}},
    {7, R, "pontoregularch", "pontuacaoregulach", {22, 40}},
    {7, W, "pontoadvertenciach", "pontuacaoadvertch", {25, 46}},
    {7, A, "pontoauxiliarch", "pontuacaoauxiliarch", {16, 28}},
    {8, R, "pontoregularar", "pontuacaoregulaar", {24, 43}},
    {8, W, "pontoadvertenciaar", "pontuacaoadvertar", {27, 49}},
    {8, A, "pontoauxiliarar", "pontuacaoauxiliarar", {11, 18}},
    {9, R, "pontoregularkr", "pontuacaoregulakr", {15, 25}},
    {9, W, "pontoadvertenciakr", "pontuacaoadvertkr", {21, 37}},
    {9, A, "pontoauxiliarkr", "pontuacaoauxiliarkr", {16, 28}},
};
static_assert(std::size(kStarRows) == CategoryStars::kRows);

// The order in which a frame applies an edition's rows.
constexpr SignCategory kApplyOrder[] = {R, W, A, T};

}  // namespace

std::span<const StarRow> starRows() { return kStarRows; }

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
    return {};
}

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
    lingua_ = store.read("lingua");
    for (size_t i = 0; i < std::size(kStarRows); ++i) bestScores_[i] = store.read(kStarRows[i].key);
}

void CategoryStars::frame() {
    // Held, not newly pressed: a key still down from a result screen leads on to the menu.
    if (ctx().backHeld()) ctx().loadScreen("menu");

    for (SignCategory category : kApplyOrder) {
        for (size_t i = 0; i < std::size(kStarRows); ++i) {
            const StarRow& row = kStarRows[i];
            if (row.lingua != lingua_ || row.category != category) continue;
            int earned = starCount(bestScores_[i], row.stars);
            for (int s = 0; s < earned; ++s)
                if (platform::Object* o = star(category, s)) o->setActive(true);
        }
    }
}

}  // namespace engine
