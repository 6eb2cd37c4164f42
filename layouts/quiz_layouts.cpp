// The 26 category quiz screens and the five result screens.
#include "layouts/quiz_layouts.hpp"

#include <string>
#include <string_view>

#include "engine/result_screen.hpp"
#include "layouts/app_registries.hpp"
#include "layouts/widgets.hpp"

namespace layouts {

namespace {

constexpr Color kScoreColour{0.12f, 0.55f, 0.27f, 1};
constexpr Color kErrorColour{0.76f, 0.16f, 0.16f, 1};
constexpr Color kAnswerBlue{0, 0, 1, 1};  // the QuizScreen paints it again at every layout

// Vertical bands of a quiz screen. The top 100 px are left to the banner ad.
constexpr float kMargin = 24;
// The header band runs from 104 to 184 and the sign's card, 12 px larger than the sign on each
// side, from 192 to 556. That leaves 8 px above and below the card, so these bands have to be
// moved together.
constexpr float kHeaderY = 104, kHeaderH = 80;
// The sign is the question: nearly half the width, centred above the answers.
constexpr float kSignY = 204, kSignSize = 340;
// Answers start 136 px apart, at 564, 700, 836 and 972, and the last ends at 1096, 18 px above the
// next button. Adding 5 px to kAnswerH would already push that end to 1116, past kNextY.
constexpr float kAnswersY = 564, kAnswerH = 124, kAnswerGap = 12;
constexpr float kNextY = 1114, kNextH = 130;

constexpr const char* kLetters[] = {"A", "B", "C", "D"};

// Derives every name from the index, which must be 0 to 3: index 1 gives btB, checarB, opcaoB and
// alternativaBTexto. quizWidgets() binds the same names, so a changed pattern has to be changed
// there too.
LayoutNode answerButton(int index, const std::string& quizScreenClass) {
    const std::string letter = kLetters[index];
    float y = kAnswersY + static_cast<float>(index) * (kAnswerH + kAnswerGap);
    float w = kWidth - 2 * kMargin;
    // The button itself is clear, so the colour seen is that of the opcao image inside it.
    LayoutNode b =
        button("bt" + letter, {kMargin, y, w, kAnswerH}, "checar" + letter, "", palette::clear, quizScreenClass);
    b.add(image("opcao" + letter, {0, 0, w, kAnswerH}, kAnswerBlue));
    // Long answers wrap and shrink to this box.
    b.add(label("alternativa" + letter + "Texto", {20, 8, w - 40, kAnswerH - 16}, "", 34, palette::white));
    return b;
}

// A coloured pill with a number in it.
LayoutNode counterPill(const std::string& name, const std::string& labelName, Rect rect, Color colour) {
    // Child positions are relative to the panel, so the label starts at 0, 0 and fills the pill.
    LayoutNode p = panel(name, rect, colour);
    p.add(label(labelName, {0, 0, rect.w, rect.h}, "0", 44, palette::white));
    return p;
}

platform::Layout quizLayout(const content::QuizVariant& v) {
    LayoutNode root = screenRoot();
    LayoutNode quiz = quizWidgets(v);
    // quizWidgets() has already attached the QuizScreen, so appending here puts the drawer second
    // and keeps the start order.
    quiz.components.push_back(categoryDrawerSpec(v));
    root.add(std::move(quiz));
    return {std::string(v.quizScreen), std::move(root)};
}

// Result screens: heading, run's score, best-score line and three star slots.
platform::Layout resultLayout(std::string_view screen) {
    const bool exam = screen == content::kExamResultScreen;
    LayoutNode root = screenRoot();
    root.add(panel("cabecalho", {0, 100, kWidth, 160}, palette::header));
    root.add(label("acertos", {kMargin, 110, kWidth - 2 * kMargin, 140}, "", 76, palette::white));
    root.add(label("pontos", {kMargin, 300, kWidth - 2 * kMargin, 240}, "0", 180, palette::header));
    // The exam result shows no best score and no stars, so it returns before those widgets are
    // made and binds only the two labels it has.
    if (exam) {
        root.components.push_back(component(std::string(screen), {{"pontos", "pontos"}, {"acertos", "acertos"}}));
        return {std::string(screen), std::move(root)};
    }
    root.add(label("recorde", {kMargin, 580, kWidth - 2 * kMargin, 90}, "", 42, palette::text));
    constexpr float kStar = 190, kStarsY = 720;
    for (int i = 0; i < 3; ++i) {
        // Centres three stars with 20 px between them. On a width of 720 the row takes 610, so the
        // stars start at x = 55, 265 and 475.
        float x = (kWidth - 3 * kStar - 2 * 20) / 2 + static_cast<float>(i) * (kStar + 20);
        std::string n = std::to_string(i + 1);
        root.add(sprite("estrela" + n + "off", {x, kStarsY, kStar, kStar}, "star_empty"));
        // Has the same rectangle as the empty star and is added after it, so an earned star covers
        // its empty slot.
        LayoutNode on = sprite("estrela" + n + "on", {x, kStarsY, kStar, kStar}, "star");
        on.active = false;  // only ever shown
        root.add(std::move(on));
    }
    // Only the "on" stars are bound; the empty ones stay as they are.
    root.components.push_back(component(std::string(screen), {{"pontos", "pontos"},
                                                              {"recorde", "recorde"},
                                                              {"acertos", "acertos"},
                                                              {"estrela1on", "estrela1on"},
                                                              {"estrela2on", "estrela2on"},
                                                              {"estrela3on", "estrela3on"}}));
    return {std::string(screen), std::move(root)};
}

}  // namespace

// Builds the panel in memory and returns it by value, so the caller can still append a drawer,
// hide the panel or add buttons before placing it in a screen.
LayoutNode quizWidgets(const content::QuizVariant& v) {
    const std::string screenClass(v.quizScreenClass);
    LayoutNode quiz = panel("quiz", {0, 0, kWidth, kHeight});

    // Header: counter on the left, score and errors on the right.
    quiz.add(label("placastxt", {kMargin, kHeaderY, 300, kHeaderH}, "", 48, palette::header, TextAlign::start));
    // Starting 4 px lower and being 8 px shorter centres the pill in the header band.
    quiz.add(counterPill("pontuacaopainel", "pontos", {420, kHeaderY + 4, 130, kHeaderH - 8}, kScoreColour));
    quiz.add(counterPill("errospainel", "errostext", {566, kHeaderY + 4, 130, kHeaderH - 8}, kErrorColour));

    // The sign on a white card.
    const float signX = (kWidth - kSignSize) / 2;
    // The exam screen puts a button left of this card, ending at x = 174. On a width of 720 the
    // card starts at 178, so a larger sign would run into it.
    quiz.add(panel("moldura", {signX - 12, kSignY - 12, kSignSize + 24, kSignSize + 24}, palette::white));
    quiz.add(sprite("placa", {signX, kSignY, kSignSize, kSignSize}));

    for (int i = 0; i < 4; ++i) quiz.add(answerButton(i, screenClass));

    // No component class is given here, unlike the answer buttons, because category and exam
    // screens attach different drawer classes.
    LayoutNode next = button("avancarquestao", {kMargin, kNextY, kWidth - 2 * kMargin, kNextH}, "aleatorio",
                             v.edition->texts.next, palette::header);
    next.active = false;  // shown once an answer is given
    quiz.add(std::move(next));

    quiz.add(sound("errou", "errado"));
    quiz.add(sound("acertou", "certo"));

    // Each pair links a component field to a widget built above, so renaming a widget means
    // changing its pair as well.
    quiz.components.push_back(component(screenClass, {{"placa", "placa"},
                                                      {"errou", "errou"},
                                                      {"acertou", "acertou"},
                                                      {"alternativaATexto", "alternativaATexto"},
                                                      {"alternativaBTexto", "alternativaBTexto"},
                                                      {"alternativaCTexto", "alternativaCTexto"},
                                                      {"alternativaDTexto", "alternativaDTexto"},
                                                      {"placastxt", "placastxt"},
                                                      {"pontos", "pontos"},
                                                      {"errostext", "errostext"},
                                                      {"opcaoA", "opcaoA"},
                                                      {"opcaoB", "opcaoB"},
                                                      {"opcaoC", "opcaoC"},
                                                      {"opcaoD", "opcaoD"},
                                                      {"btA", "btA"},
                                                      {"btB", "btB"},
                                                      {"btC", "btC"},
                                                      {"btD", "btD"},
                                                      {"avancarquestao", "avancarquestao"}}));
    return quiz;
}

ComponentSpec categoryDrawerSpec(const content::QuizVariant& v) {
    // The upper bound is one past the last question: a bank of 30 gives valorMin 1 and valorMax 31
    // for a pool of 1 to 30.
    return component(std::string(v.drawerClass), {{"btA", "btA"}, {"btB", "btB"}, {"btC", "btC"}, {"btD", "btD"}},
                     {{"valorMin", "1"}, {"valorMax", std::to_string(v.bankSize + 1)}});
}

void addQuizLayouts(platform::LayoutRegistry& registry, const content::ContentLibrary& library) {
    for (const content::QuizVariant& v : library.quizVariants()) {
        // Exam rows are left to addExamLayouts(), which adds the length panel and the exam drawer.
        if (v.isExam()) continue;
        const content::QuizVariant* row = &v;
        // The factory keeps a pointer into the library rather than a copy of the row, so the
        // library must outlive the registry.
        registry.add(std::string(v.quizScreen), [row] { return quizLayout(*row); });
    }
    // The lambda copies only the view, so the text behind each name has to stay alive as long as
    // the registry does.
    for (std::string_view screen : engine::resultScreens())
        registry.add(std::string(screen), [screen] { return resultLayout(screen); });
}

}  // namespace layouts
