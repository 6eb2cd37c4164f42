/*
 * Lays out one multiple-choice question at a time and scores the tap that answers it. The drawer
 * publishes a question number in class-wide fields. The frame step sees perguntou not yet 1, looks
 * the number up in the bank, deals the answers to the buttons and sets perguntou to 1. A tap then
 * runs check, which colours the answers, counts the result, locks the buttons and shows the
 * advance button. The run's score travels through the settings store, so a point added by a tap
 * reaches the screen when a later frame reads it.
 */
#include "engine/quiz_screen.hpp"

#include <limits>

#include "content/settings_keys.hpp"
#include "engine/draw_without_repetition.hpp"
#include "platform/debug_log.hpp"
#include "platform/settings_store.hpp"

namespace engine {

namespace {

// These three tables run in the order A to D, so one index from 0 to 3 means the same button here,
// in alternativa_ and in check.
constexpr const char* kTextFields[] = {"alternativaATexto", "alternativaBTexto", "alternativaCTexto",
                                       "alternativaDTexto"};
constexpr const char* kBackgroundFields[] = {"opcaoA", "opcaoB", "opcaoC", "opcaoD"};
constexpr const char* kButtonFields[] = {"btA", "btB", "btC", "btD"};

bool contains(const std::string& text, std::string_view word) { return text.find(word) != std::string::npos; }

void setColour(platform::Object* o, platform::Color c) {
    if (o) o->setColor(c);
}

}  // namespace

// The class's record is looked up once and held by reference; a class name outside the quiz table
// throws here, before the component exists.
QuizScreen::QuizScreen(const content::QuizVariant& variant, const content::ContentLibrary& library)
    : variant_(variant), library_(library), statics_(quizScreenStatics(variant.quizScreenClass)) {
    operation("checarA", [this] { checarA(); });
    operation("checarB", [this] { checarB(); });
    operation("checarC", [this] { checarC(); });
    operation("checarD", [this] { checarD(); });
}

void QuizScreen::bind(platform::Binder& b) {
    b.object("placa", placa_);
    b.object("errou", errou_);
    b.object("acertou", acertou_);
    for (int i = 0; i < 4; ++i) {
        b.object(kTextFields[i], alternativaTexto_[i]);
        b.object(kBackgroundFields[i], opcao_[i]);
        b.object(kButtonFields[i], bt_[i]);
    }
    b.object("placastxt", placastxt_);
    b.object("pontos", pontos_);
    b.object("errostext", errostext_);
    b.object("avancarquestao", avancarquestao_);
    b.number("valorMin", valorMin_);
    b.number("valorMax", valorMax_);
}

void QuizScreen::start() {
    // The score outlives the screen in the store, so without this zero a new run would go on from
    // the last one's points.
    ctx().store().write(content::keys::kRunScore, 0, platform::SettingsStore::Sharing::own);
    statics_.placasint = 0;
    lengthsChosen_ = examStatics().lengthsChosen;
}

int32_t QuizScreen::currentNumber() const {
    if (variant_.isExam()) return examStatics().perguntaadv;
    return drawerStatics(variant_.drawerClass).field(variant_.drawerField);
}

int32_t QuizScreen::counterTotal() const { return variant_.isExam() ? examStatics().qtplaca : variant_.counterTotal; }

// The category is dereferenced only for rows that are not exams; an exam row goes by folder alone.
const content::QuestionBank* QuizScreen::bank() const {
    return variant_.isExam() ? library_.exam(variant_.folder) : library_.bank(variant_.folder, *variant_.category);
}

void QuizScreen::frame() {
    platform::SettingsStore& store = ctx().store();
    statics_.pontuacao = store.read(content::keys::kRunScore);
    if (!variant_.isExam()) {
        pontosalvo_ = store.read(variant_.bestScoreKey);
        // Only a strictly higher score is written: with 7 saved, a run at 8 writes once, and the
        // next frame reads 8 back and writes nothing.
        if (statics_.pontuacao > pontosalvo_)
            store.write(variant_.bestScoreKey, statics_.pontuacao, platform::SettingsStore::Sharing::highest);
    }
    // A length chosen again mid-exam: the errors start again with the counter.
    if (variant_.isExam() && examStatics().lengthsChosen != lengthsChosen_) {
        lengthsChosen_ = examStatics().lengthsChosen;
        errosint_ = 0;
    }
    if (placastxt_) placastxt_->setText(std::to_string(statics_.placasint) + "/" + std::to_string(counterTotal()));
    if (pontos_) pontos_->setText(std::to_string(statics_.pontuacao));
    if (errostext_) errostext_->setText(std::to_string(errosint_));
    // Everything above refreshes on each frame; everything below runs once per published number.
    if (statics_.perguntou == 1) return;

    // A bank not yet written, or a number without a question, lays out nothing.
    const content::QuestionBank* questions = bank();
    if (const content::Question* q = questions ? questions->question(currentNumber()) : nullptr) layOut(*q);

    if (avancarquestao_) avancarquestao_->setActive(false);
    // Set even when no question was found, so a number without one is not looked up again on every
    // frame.
    statics_.perguntou = 1;
    for (platform::Object* o : opcao_) setColour(o, answer_colour::open);
}

void QuizScreen::layOut(const content::Question& question) {
    // A key without a picture leaves the sign empty; the answers are still dealt.
    ctx().loadPicture(placa_, question.sign);
    multi_[0] = {"certo", question.right};
    // Row 0 holds the right answer and rows 1 to 3 the wrong ones. If the rows come out as 2, 0,
    // 3, 1, button B gets "certo" and A shows wrong[1].
    for (int i = 0; i < 3; ++i) multi_[i + 1] = {"errado", question.wrong[i]};
    for (int button = 0; button < 4; ++button) {
        int32_t row = NumeroRandomico();
        statics_.numerorandom = row;
        alternativa_[button] = multi_[row][0];
        if (alternativaTexto_[button]) alternativaTexto_[button]->setText(multi_[row][1]);
    }
}

int32_t QuizScreen::NumeroRandomico() {
    // The result indexes multi_, so the bounds must keep it within 0 to 3. The list of dealt rows
    // has to be empty before a question is laid out, or buttons dealt after it runs out all get
    // row 0.
    return drawBetween(ctx(), valorMin_, valorMax_, statics_.numerosJaSorteados).value_or(0);
}

void QuizScreen::checarA() { check(0); }
void QuizScreen::checarB() { check(1); }
void QuizScreen::checarC() { check(2); }
void QuizScreen::checarD() { check(3); }

void QuizScreen::check(int button) {
    // No question laid out on this screen yet: nothing to check.
    if (!alternativa_[button]) return;
    const std::string& tag = *alternativa_[button];
    if (contains(tag, "errado")) {
        ctx().log().write("errou");
        setColour(opcao_[button], answer_colour::wrong);
        ctx().play(errou_);
        ++errosint_;
        // Finds the button that was dealt row 0, so the player also sees the right answer after a
        // wrong tap.
        for (int other = 0; other < 4; ++other) {
            if (other == button || !alternativa_[other] || !contains(*alternativa_[other], "certo")) continue;
            setColour(opcao_[other], answer_colour::right);
            break;
        }
    } else if (contains(tag, "certo")) {
        ctx().log().write("certo");
        setColour(opcao_[button], answer_colour::right);
        ctx().play(acertou_);
        platform::SettingsStore& store = ctx().store();
        // A score already at the top of its 32 bits stays there rather than wrapping.
        const int32_t score = store.read(content::keys::kRunScore);
        store.write(content::keys::kRunScore, score == std::numeric_limits<int32_t>::max() ? score : score + 1,
                    platform::SettingsStore::Sharing::own);
    }
    // Locking all four buttons keeps a question to one counted answer; the drawer's
    // enableAnswerButtons is the counterpart.
    for (platform::Object* b : bt_)
        if (b) b->setEnabled(false);
    if (avancarquestao_) avancarquestao_->setActive(true);
}

}  // namespace engine
