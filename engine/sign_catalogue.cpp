/*
 * Switches the catalogue screen between its button menu, its category panels and the sign overlay
 * by turning objects on and off. The constructor registers the operations by name, bind() ties the
 * object fields to their names, and the operations then work on those fields. Panels and overlay
 * are switched apart from each other: showOnly() leaves aparecer_ alone, so closing a sign returns
 * to the panel it was opened from.
 */
#include "engine/sign_catalogue.hpp"

#include <string>

namespace engine {

using platform::Object;

namespace {

void setActive(Object* o, bool active) {
    if (o) o->setActive(active);
}

}  // namespace

SignCatalogue::SignCatalogue(const content::ContentLibrary& library) {
    // These names are the operation strings the layout gives its buttons, so a rename has to be
    // made in both places.
    operation("voltarbotoes", [this] { voltarbotoes(); });
    operation("btregulamentacao", [this] { btregulamentacao(); });
    operation("btadvertencia", [this] { btadvertencia(); });
    operation("btauxiliar", [this] { btauxiliar(); });
    operation("btturismo", [this] { btturismo(); });
    operation("btvoltar", [this] { btvoltar(); });

    // One operation per entry of every edition; the loader has made sure no
    // name is used twice. An edition whose catalogue is not there yet adds none.
    for (const content::Edition& edition : library.editions())
        if (const auto* entries = library.catalogue(edition.folder))
            for (const content::CatalogueEntry& e : *entries) operation(e.op, [this, &e] { showSign(e); });
}

void SignCatalogue::bind(platform::Binder& b) {
    b.object("placa", placa_);
    b.object("significado", significado_);
    b.object("voltar", voltar_);
    b.object("regulamentacao", regulamentacao_);
    b.object("advertencia", advertencia_);
    b.object("auxiliar", auxiliar_);
    b.object("turismo", turismo_);
    b.object("botoes", botoes_);
    b.object("aparecer", aparecer_);
}

// Compares by identity, so one pass turns the wanted object on and its siblings off. With a null
// argument every bound one goes off.
void SignCatalogue::showOnly(const Object* shown) {
    for (Object* o : {botoes_, regulamentacao_, advertencia_, auxiliar_, turismo_}) setActive(o, o == shown);
}

void SignCatalogue::voltarbotoes() { showOnly(botoes_); }
void SignCatalogue::btregulamentacao() { showOnly(regulamentacao_); }
void SignCatalogue::btadvertencia() { showOnly(advertencia_); }
void SignCatalogue::btauxiliar() { showOnly(auxiliar_); }
void SignCatalogue::btturismo() { showOnly(turismo_); }

void SignCatalogue::btvoltar() {
    setActive(voltar_, false);
    setActive(aparecer_, false);
}

void SignCatalogue::showSign(const content::CatalogueEntry& entry) {
    setActive(aparecer_, true);
    // The layout starts this button inactive inside the overlay, so it needs switching on as well
    // as the overlay.
    setActive(voltar_, true);
    ctx().loadPicture(placa_, entry.sign);
    if (significado_) significado_->setText(entry.caption);
}

}  // namespace engine
