// The class-wide fields of the quiz classes. One C++ class serves each family
// (every QuizScreen, every category drawer), so the fields that the app keeps
// per class live here, one record per required class name. They survive
// screen loads and end with the process; resetProcessState() (register_engine.hpp)
// clears them as a restart would.
//
// A record is looked up once by class name and then held by reference: the
// records are made for every class name of the quiz table and never move.
// The embedded library's classes have records from the start; another
// library's get theirs when its components are registered.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace content {
class ContentLibrary;
}

namespace engine {

// The statics of one QuizScreen class (perguntasRegulamentacao, perguntasTesteBrasil, ...).
struct QuizScreenStatics {
    int32_t placasint = 1;                    // question counter
    int32_t pontuacao = 0;                    // the run's score as read this frame
    int32_t numerorandom = 0;                 // latest dealt answer row
    std::vector<int32_t> numerosJaSorteados;  // answer rows dealt for the question on screen
    int32_t perguntou = 0;                    // 1 once the current number has been handled
};

// The current-number static of one category drawer class. Regulatory and
// tourist drawers publish in `pergunta`, warning and auxiliary ones in
// `perguntaadv`; the quiz table names the field of each class.
struct DrawerStatics {
    int32_t pergunta = 0;
    int32_t perguntaadv = 0;

    // The field named "pergunta" or "perguntaadv".
    int32_t& field(std::string_view name) { return name == "perguntaadv" ? perguntaadv : pergunta; }
};

// The exam's statics, which belong to two classes: the length chooser's
// `escolhaquantidadebrasil.qtplaca` and the exam drawer's
// `AleatorioTesteBrasil.valorMax` and `AleatorioTesteBrasil.perguntaadv`.
struct ExamStatics {
    int32_t qtplaca = 0;      // escolhaquantidadebrasil.qtplaca: the chosen exam length
    int32_t valorMax = 0;     // AleatorioTesteBrasil.valorMax: the pool bound
    int32_t perguntaadv = 0;  // AleatorioTesteBrasil.perguntaadv: the current exam question
    // How many lengths were chosen: a length chosen again starts the run's
    // score and error count again with its counter, so no exam scores more
    // than its length. The exam QuizScreen zeroes its errors when it changes.
    int32_t lengthsChosen = 0;
};

// The record of a QuizScreen class of the quiz table (all 34, exams included).
// Throws std::invalid_argument for a name that is not in the table.
QuizScreenStatics& quizScreenStatics(std::string_view quizScreenClass);
// The record of one of the 26 category drawer classes; throws like the above.
DrawerStatics& drawerStatics(std::string_view drawerClass);
ExamStatics& examStatics();

// Records for the classes of a library's quiz table, where there are none yet.
void declareQuizClasses(const content::ContentLibrary& library);

// Every record back to its value at process start.
void clearQuizStatics();

}  // namespace engine
