// The widgets of a quiz screen, shared by the category quiz screens and the
// exam screens' quiz panel.
#pragma once

#include "content/quiz_variant.hpp"
#include "platform/layout.hpp"

namespace layouts {

// A full-screen panel named "quiz" holding the quiz widgets (sign picture,
// counter, score and error labels, answer buttons btA..btD with their
// backgrounds opcaoA..opcaoD and texts alternativaATexto..alternativaDTexto,
// the next button avancarquestao, the sounds errou and acertou) with the row's
// QuizScreen attached. The next button calls `aleatorio` of whichever drawer
// the screen holds; add the drawer's entry to the panel after the QuizScreen's
// so the QuizScreen starts first.
platform::LayoutNode quizWidgets(const content::QuizVariant& variant);

// The category drawer of a row with its answer buttons and its pool 1 to N.
platform::ComponentSpec categoryDrawerSpec(const content::QuizVariant& variant);

}  // namespace layouts
