// The length choice of every exam screen (class escolhaquantidadebrasil): four
// length buttons store the exam length and the edition's pool bound and swap
// the length panel for the exam panel, whose first showing starts the exam;
// escolherplaca swaps back and counts the question on screen as the first, and
// a length chosen then starts the run's score and error count again.
#pragma once

#include <cstdint>
#include <string_view>

#include "content/content_library.hpp"
#include "platform/component.hpp"

namespace engine {

class ExamLengthChooser : public platform::Component {
public:
    static constexpr std::string_view kClassName = "escolhaquantidadebrasil";

    // The library must outlive the component.
    explicit ExamLengthChooser(const content::ContentLibrary& library);

    void pergunta10();
    void pergunta20();
    void pergunta50();
    void pergunta100();
    void escolherplaca();

private:
    void bind(platform::Binder& b) override;
    void frame() override;
    // Stores the length (and the pool bound) for the stored edition, then swaps to the exam.
    void choose(int32_t length);

    const content::ContentLibrary& library_;
    platform::Object* quantidade_ = nullptr;
    platform::Object* quiz_ = nullptr;
    int32_t lingua_ = 0;
};

}  // namespace engine
