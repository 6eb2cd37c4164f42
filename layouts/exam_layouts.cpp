// The exam screens, "teste" + country word: the length panel `quantidade` with
// the four length buttons, shown on entry, and the exam panel `quiz` with the
// edition's exam QuizScreen and the exam drawer, hidden until a length is
// chosen so that both start only then.
#include <string>
#include <string_view>

#include "content/quiz_variant.hpp"
#include "engine/exam_length_chooser.hpp"
#include "layouts/app_registries.hpp"
#include "layouts/quiz_layouts.hpp"
#include "layouts/widgets.hpp"
#include "shell/edition_table.hpp"

namespace layouts {

namespace {

using shell::TextLanguage;

constexpr const char* kChooser = "escolhaquantidadebrasil";
constexpr const char* kDrawer = "AleatorioTesteBrasil";
constexpr const char* kRouter = "carregatela";

// Texts of the length panel and the exam panel, in the edition's language.
struct ExamTexts {
    const char* title;
    const char* prompt;
    const char* change;  // escolherplaca: back to the length choice
    const char* back;    // leaves for the category choice
};

ExamTexts textsFor(const shell::Edition& e) {
    switch (e.language) {
        case TextLanguage::portuguese:
            return {e.code == 1 ? "Simulado" : "Exame", "Quantas perguntas?", "Quantidade", "Voltar"};
        case TextLanguage::spanish:
            return {"Examen", "¿Cuántas preguntas?", "Cantidad", "Volver"};
        case TextLanguage::english:
            return {"Exam", "How many questions?", "Length", "Back"};
        case TextLanguage::simplifiedChinese:
            return {"模拟考试", "选择题目数量", "题数", "返回"};
        case TextLanguage::arabic:
            return {"اختبار", "كم عدد الأسئلة؟", "عدد الأسئلة", "رجوع"};
        case TextLanguage::korean:
            return {"모의고사", "문제 수를 선택하세요", "문제 수", "뒤로"};
    }
    return {"Exam", "How many questions?", "Length", "Back"};
}

// "20 questions" in the edition's language.
std::string lengthCaption(TextLanguage language, int n) {
    const std::string number = std::to_string(n);
    switch (language) {
        case TextLanguage::portuguese:
            return number + " perguntas";
        case TextLanguage::spanish:
            return number + " preguntas";
        case TextLanguage::english:
            return number + " questions";
        case TextLanguage::simplifiedChinese:
            return number + " 题";
        // Three to ten take the plural, eleven to ninety-nine the singular accusative, a hundred the singular.
        case TextLanguage::arabic:
            return number + (n <= 10 ? " أسئلة" : n % 100 == 0 ? " سؤال" : " سؤالاً");
        case TextLanguage::korean:
            return number + "문제";
    }
    return number;
}

LayoutNode lengthPanel(const shell::Edition& e, const ExamTexts& texts) {
    LayoutNode p = panel("quantidade", {0, 0, kWidth, kHeight});
    // The top 100 px are left to the banner ad.
    p.add(panel("cabecalho", {0, 100, kWidth, 150}, palette::header));
    p.add(label("titulo", {24, 110, kWidth - 48, 130}, texts.title, 64, palette::white));
    p.add(label("pergunta", {24, 290, kWidth - 48, 90}, texts.prompt, 42, palette::text));
    const struct {
        const char* operation;
        int length;
    } buttons[] = {
        {"pergunta10", 10}, {"pergunta20", 20}, {"pergunta50", 50}, {"pergunta100", engine::examLongRun(e.code)}};
    float y = 420;
    for (const auto& b : buttons) {
        p.add(button(b.operation, {80, y, 560, 130}, b.operation, lengthCaption(e.language, b.length), palette::button,
                     kChooser));
        y += 160;
    }
    p.add(button("escolheplaca", {180, 1100, 360, 110}, "escolheplaca", texts.back, palette::header, kRouter));
    return p;
}

platform::Layout examLayout(const shell::Edition& e, const content::QuizVariant& exam) {
    const ExamTexts texts = textsFor(e);
    LayoutNode root = screenRoot();
    root.components.push_back(component(kChooser, {{"quantidade", "quantidade"}, {"quiz", "quiz"}}));
    root.components.push_back(component(kRouter));
    root.add(lengthPanel(e, texts));

    // The exam QuizScreen comes first on the panel, so it starts before the drawer.
    LayoutNode quiz = quizWidgets(exam);
    quiz.active = false;
    quiz.components.push_back(component(kDrawer, {{"btA", "btA"}, {"btB", "btB"}, {"btC", "btC"}, {"btD", "btD"}}));
    // Beside the sign: the strip above the counter is the banner's.
    quiz.add(button("escolherplaca", {24, 220, 150, 110}, "escolherplaca", texts.change, palette::header, kChooser));
    root.add(std::move(quiz));
    return {std::string(exam.quizScreen), std::move(root)};
}

}  // namespace

void addExamLayouts(platform::LayoutRegistry& registry) {
    for (const shell::Edition& e : shell::editions()) {
        const content::QuizVariant* exam = content::findExamVariantByLingua(e.code);
        auto screen = e.screen(shell::ScreenColumn::exam);
        if (!exam || !screen) continue;
        const shell::Edition* edition = &e;
        registry.add(std::string(*screen), [edition, exam] { return examLayout(*edition, *exam); });
    }
}

}  // namespace layouts
