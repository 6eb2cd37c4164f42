// The QuizScreen: lays out the question its drawer publishes, deals the four
// answers to the buttons, checks the tapped one and keeps the run's score,
// the best score and the counters on screen. One class serves all 34 rows of
// the quiz table; each row keeps its own class-wide fields (process_state.hpp).
// An exam row counts against the chosen length, reads the exam drawer's
// number from the exam bank and keeps no best score.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "content/content_library.hpp"
#include "content/quiz_variant.hpp"
#include "engine/process_state.hpp"
#include "platform/component.hpp"

namespace engine {

// Colours of the answer backgrounds.
namespace answer_colour {
inline constexpr platform::Color open{0, 0, 1, 1};      // laid out, not answered
inline constexpr platform::Color wrong{0.5f, 0, 0, 1};  // the tapped wrong answer
inline constexpr platform::Color right{0, 0.5f, 0, 1};  // the right answer once answered
}  // namespace answer_colour

class QuizScreen : public platform::Component {
public:
    // The row must outlive the component (rows of a library do); the bank is
    // looked up in the library, which must outlive it too.
    QuizScreen(const content::QuizVariant& variant, const content::ContentLibrary& library);

    void checarA();
    void checarB();
    void checarC();
    void checarD();
    // Draws an answer row not dealt yet for the question on screen; 0 once all are dealt.
    int32_t NumeroRandomico();

    const content::QuizVariant& variant() const { return variant_; }

private:
    void bind(platform::Binder& b) override;
    void start() override;
    void frame() override;

    int32_t currentNumber() const;
    int32_t counterTotal() const;
    const content::QuestionBank* bank() const;
    void layOut(const content::Question& question);
    void check(int button);

    const content::QuizVariant& variant_;
    const content::ContentLibrary& library_;
    QuizScreenStatics& statics_;

    platform::Object* placa_ = nullptr;
    platform::Object* errou_ = nullptr;
    platform::Object* acertou_ = nullptr;
    std::array<std::optional<std::string>, 4> alternativa_;  // tags of buttons A..D
    std::array<platform::Object*, 4> alternativaTexto_{};
    platform::Object* placastxt_ = nullptr;
    platform::Object* pontos_ = nullptr;
    platform::Object* errostext_ = nullptr;
    int32_t errosint_ = 0;
    int32_t lengthsChosen_ = 0;  // the exam's lengths chosen when errosint_ last started again
    int32_t pontosalvo_ = 0;
    std::array<platform::Object*, 4> opcao_{};
    std::array<platform::Object*, 4> bt_{};
    std::array<std::array<std::string, 2>, 4> multi_;  // the AnswerGrid on screen
    platform::Object* avancarquestao_ = nullptr;
    int valorMin_ = 0;
    int valorMax_ = 4;
};

}  // namespace engine
