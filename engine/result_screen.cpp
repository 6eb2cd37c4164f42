#include "engine/result_screen.hpp"

#include <string>
#include <vector>

#include "content/quiz_variant.hpp"
#include "engine/quiz_screen.hpp"
#include "platform/settings_store.hpp"

namespace engine {

namespace {

constexpr std::string_view kScreens[] = {"resultado", "resultadoadver", "resultadoauxiliar", "resultadoturismo",
                                         "resultadoteste"};

struct EditionTexts {
    int lingua;
    std::string_view heading;
    std::string_view bestLabel;  // mind the trailing blanks: one, or two for Spain and USA
};

constexpr EditionTexts kTexts[] = {
    {1, "ACERTOS", "MELHOR PONTUAÇÃO: "}, {2, "ÉXITOS", "MEJOR PONTUACIÓN:  "}, {3, "SCORE", "BEST SCORE:  "},
    {4, "ACERTOS", "MELHOR PONTUAÇÃO: "}, {5, "ÉXITOS", "MEJOR PONTUACIÓN: "},  {7, "得分", "最佳评分: "},
    {8, "نقاط", "أفضل درجه: "},           {9, "점수", "최고 점수: "},
};
// Mexico's warning result screen alone ends its label with two blanks.
constexpr std::string_view kMexicoWarningLabel = "MEJOR PONTUACIÓN:  ";

const EditionTexts* texts(int lingua) {
    for (const EditionTexts& t : kTexts)
        if (t.lingua == lingua) return &t;
    return nullptr;
}

struct StarRow {
    std::string_view screen;
    int lingua;
    StarThresholds stars;
};

constexpr StarRow kStars[] = {
    {"resultado", 1, {26, 49}},         {"resultado", 2, {24, 44}},         {"resultado", 3, {8, 15}},
    {"resultado", 4, {21, 38}},         {"resultado", 5, {16, 28}},         {"resultado", 7, {22, 40}},
    {"resultado", 8, {24, 43}},         {"resultado", 9, {15, 25}},         {"resultadoadver", 1, {31, 58}},
    {"resultadoadver", 2, {26, 44}},    {"resultadoadver", 3, {28, 51}},    {"resultadoadver", 4, {26, 44}},
    {"resultadoadver", 5, {22, 39}},    {"resultadoadver", 7, {25, 46}},    {"resultadoadver", 8, {27, 49}},
    {"resultadoadver", 9, {21, 37}},    {"resultadoauxiliar", 1, {9, 16}},  {"resultadoauxiliar", 2, {9, 16}},
    {"resultadoauxiliar", 3, {8, 15}},  {"resultadoauxiliar", 4, {6, 11}},  {"resultadoauxiliar", 7, {16, 28}},
    {"resultadoauxiliar", 8, {11, 18}}, {"resultadoauxiliar", 9, {16, 28}}, {"resultadoturismo", 1, {16, 23}},
    {"resultadoturismo", 2, {10, 18}},  {"resultadoturismo", 4, {6, 11}},
};

// The star rows joined with the best-score keys of the quiz table.
const std::vector<ResultRow>& resultRows() {
    static const std::vector<ResultRow> rows = [] {
        std::vector<ResultRow> out;
        for (const StarRow& s : kStars)
            for (const content::QuizVariant& v : content::quizVariants())
                if (!v.isExam() && v.resultScreen == s.screen && v.lingua == s.lingua)
                    out.push_back({s.screen, s.lingua, v.bestScoreKey, s.stars});
        return out;
    }();
    return rows;
}

}  // namespace

const ResultRow* resultRow(std::string_view screen, int lingua) {
    for (const ResultRow& r : resultRows())
        if (r.screen == screen && r.lingua == lingua) return &r;
    return nullptr;
}

std::span<const std::string_view> resultScreens() { return kScreens; }

ResultScreen::ResultScreen(std::string_view screen) : screen_(screen), exam_(screen == "resultadoteste") {}

void ResultScreen::bind(platform::Binder& b) {
    b.object("pontos", pontos_);
    b.object("acertos", acertos_);
    if (exam_) return;
    b.object("recorde", recorde_);
    b.object("estrela1on", estrela1on_);
    b.object("estrela2on", estrela2on_);
    b.object("estrela3on", estrela3on_);
}

void ResultScreen::start() {
    platform::SettingsStore& store = ctx().store();
    lingua_ = store.read("lingua");
    const EditionTexts* edition = texts(lingua_);
    if (exam_) {
        if (edition && acertos_) acertos_->setText(edition->heading);
    } else {
        row_ = resultRow(screen_, lingua_);
        // Without a row the heading and the best-score line keep the layout's text.
        if (row_ && edition) {
            if (acertos_) acertos_->setText(edition->heading);
            recordes_ = store.read(row_->bestScoreKey);
            std::string_view label =
                lingua_ == 5 && screen_ == "resultadoadver" ? kMexicoWarningLabel : edition->bestLabel;
            if (recorde_) recorde_->setText(std::string(label) + std::to_string(recordes_));
        }
    }
    pontostemp_ = store.read(kRunScoreKey);
    if (pontos_) pontos_->setText(std::to_string(pontostemp_));
}

void ResultScreen::frame() {
    // Every edition's exam row names its category choice.
    if (ctx().backWentDown())
        if (const content::QuizVariant* exam = content::findExamVariantByLingua(lingua_))
            ctx().loadScreen(exam->backScreen);
    if (exam_ || !row_) return;
    // Code only ever shows the stars; the layout starts them hidden.
    const int stars = starCount(pontostemp_, row_->stars);
    platform::Object* shown[] = {estrela1on_, estrela2on_, estrela3on_};
    for (int i = 0; i < stars; ++i)
        if (shown[i]) shown[i]->setActive(true);
}

}  // namespace engine
