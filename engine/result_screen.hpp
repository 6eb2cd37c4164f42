// The five result screens that close the quizzes. The four category screens
// (resultado, resultadoadver, resultadoauxiliar, resultadoturismo) show the
// heading, the best score and the run's score with up to three stars; the exam's
// (resultadoteste) shows the heading and the run's score only. One class
// serves the five, picking its rows by screen and stored edition.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "content/content_library.hpp"
#include "engine/star_thresholds.hpp"
#include "platform/component.hpp"

namespace engine {

// A category result screen's row for an edition is its quiz's row: the
// best-score key, the label and the thresholds.
using ResultRow = content::QuizVariant;

// The row of a category result screen for a stored edition code; null where
// the edition has no quiz of that category, and on "resultadoteste".
const ResultRow* resultRow(const content::ContentLibrary& library, std::string_view screen, int lingua);

// The five result screen names, which are also their classes' names.
std::span<const std::string_view> resultScreens();

class ResultScreen : public platform::Component {
public:
    // screen: one of the five names, which are both the screen's and the class's.
    // The library must outlive the component.
    ResultScreen(std::string_view screen, const content::ContentLibrary& library);

private:
    void bind(platform::Binder& b) override;
    void start() override;
    void frame() override;

    std::string_view screen_;
    bool exam_;
    const content::ContentLibrary& library_;

    platform::Object* pontos_ = nullptr;
    platform::Object* recorde_ = nullptr;
    platform::Object* acertos_ = nullptr;
    platform::Object* estrela1on_ = nullptr;
    platform::Object* estrela2on_ = nullptr;
    platform::Object* estrela3on_ = nullptr;
    int32_t pontostemp_ = 0;
    int32_t recordes_ = 0;
    int32_t lingua_ = 0;
    const ResultRow* row_ = nullptr;
};

}  // namespace engine
