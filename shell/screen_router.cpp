/*
 * Binds operation names to screen loads. menu goes to a fixed screen; the others pass a column to
 * open, which finds the edition by lingua and then that edition's screen name. frame refreshes
 * lingua from the store, so a stored change counts from the next frame step.
 */
#include "shell/screen_router.hpp"

#include "content/settings_keys.hpp"
#include "platform/settings_store.hpp"

namespace shell {

using content::ScreenColumn;

// The closures keep this, so they may run only while the component lives.
Carregatela::Carregatela(const content::ContentLibrary& library) : library_(library) {
    operation("menu", [this] { ctx().loadScreen(kMenuScreen); });
    operation("escolheplaca", [this] { open(ScreenColumn::categoryChoice); });
    operation("quizregula", [this] { open(ScreenColumn::regulatoryQuiz); });
    operation("quizadver", [this] { open(ScreenColumn::warningQuiz); });
    operation("quizauxiliar", [this] { open(ScreenColumn::auxiliaryQuiz); });
    operation("quizturismo", [this] { open(ScreenColumn::touristQuiz); });
    operation("teste", [this] { open(ScreenColumn::exam); });
    operation("significadobrasil", [this] { open(ScreenColumn::catalogue); });
}

void Carregatela::frame() { lingua = ctx().store().read(content::keys::kLingua); }

// Uses the code of the last frame step, not the store at the tap.
void Carregatela::open(ScreenColumn column) {
    if (const content::Edition* e = library_.editionByCode(lingua))
        if (auto name = e->screen(column)) ctx().loadScreen(*name);
}

}  // namespace shell
