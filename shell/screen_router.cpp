#include "shell/screen_router.hpp"

#include "platform/settings_store.hpp"

namespace shell {

Carregatela::Carregatela() {
    operation("menu", [this] { ctx().loadScreen(kMenuScreen); });
    operation("escolheplaca", [this] { open(ScreenColumn::categoryChoice); });
    operation("quizregula", [this] { open(ScreenColumn::regulatoryQuiz); });
    operation("quizadver", [this] { open(ScreenColumn::warningQuiz); });
    operation("quizauxiliar", [this] { open(ScreenColumn::auxiliaryQuiz); });
    operation("quizturismo", [this] { open(ScreenColumn::touristQuiz); });
    operation("teste", [this] { open(ScreenColumn::exam); });
    operation("significadobrasil", [this] { open(ScreenColumn::catalogue); });
}

void Carregatela::frame() { lingua = ctx().store().read(kLingua); }

// Uses the code of the last frame step, not the store at the tap.
void Carregatela::open(ScreenColumn column) {
    if (auto name = screenName(lingua, column)) ctx().loadScreen(*name);
}

}  // namespace shell
