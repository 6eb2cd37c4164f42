// The exam screens, "teste" + country word: the length panel `quantidade` with
// the four length buttons, shown on entry, and the exam panel `quiz` with the
// edition's exam QuizScreen and the exam drawer, hidden until a length is
// chosen so that both start only then.
#include <string>
#include <string_view>

#include "content/content_library.hpp"
#include "layouts/app_registries.hpp"
#include "layouts/quiz_layouts.hpp"
#include "layouts/widgets.hpp"

namespace layouts {

namespace {

constexpr const char* kChooser = "escolhaquantidadebrasil";
constexpr const char* kRouter = "carregatela";

using content::Edition;
using ExamTexts = decltype(content::EditionTexts::exam);

LayoutNode lengthPanel(const ExamTexts& texts) {
    LayoutNode p = panel("quantidade", {0, 0, kWidth, kHeight});
    // The top 100 px are left to the banner ad.
    p.add(panel("cabecalho", {0, 100, kWidth, 150}, palette::header));
    p.add(label("titulo", {24, 110, kWidth - 48, 130}, texts.title, 64, palette::white));
    p.add(label("pergunta", {24, 290, kWidth - 48, 90}, texts.prompt, 42, palette::text));
    const char* buttons[] = {"pergunta10", "pergunta20", "pergunta50", "pergunta100"};
    float y = 420;
    for (size_t i = 0; i < 4; ++i) {
        p.add(button(buttons[i], {80, y, 560, 130}, buttons[i], texts.lengths[i], palette::button, kChooser));
        y += 160;
    }
    p.add(button("escolheplaca", {180, 1100, 360, 110}, "escolheplaca", texts.back, palette::header, kRouter));
    return p;
}

platform::Layout examLayout(const Edition& e, const content::QuizVariant& exam) {
    const ExamTexts& texts = e.texts.exam;
    LayoutNode root = screenRoot();
    root.components.push_back(component(kChooser, {{"quantidade", "quantidade"}, {"quiz", "quiz"}}));
    root.components.push_back(component(kRouter));
    root.add(lengthPanel(texts));

    // The exam QuizScreen comes first on the panel, so it starts before the drawer.
    LayoutNode quiz = quizWidgets(exam);
    quiz.active = false;
    quiz.components.push_back(component(std::string(content::kExamDrawerClass),
                                        {{"btA", "btA"}, {"btB", "btB"}, {"btC", "btC"}, {"btD", "btD"}}));
    // Beside the sign: the strip above the counter is the banner's.
    quiz.add(button("escolherplaca", {24, 220, 150, 110}, "escolherplaca", texts.change, palette::header, kChooser));
    root.add(std::move(quiz));
    return {std::string(exam.quizScreen), std::move(root)};
}

}  // namespace

void addExamLayouts(platform::LayoutRegistry& registry, const content::ContentLibrary& library) {
    for (const Edition& e : library.editions()) {
        const content::QuizVariant* exam = library.examVariantByCode(e.code);
        auto screen = e.screen(content::ScreenColumn::exam);
        if (!exam || !screen) continue;
        const Edition* edition = &e;
        registry.add(std::string(*screen), [edition, exam] { return examLayout(*edition, *exam); });
    }
}

}  // namespace layouts
