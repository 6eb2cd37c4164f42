#include "content/quiz_variant.hpp"

namespace content {

namespace {

constexpr QuizVariant kVariants[] = {
    {1, "brazil", SignCategory::regulatory, "quizregula", "perguntasRegulamentacao", "AleatorioRegulamentacao", "pergunta", 51, 51, "pontuacaoregula", "resultado", "escolheplaca"},
    {1, "brazil", SignCategory::warning, "quizadvert", "perguntasAdvertencia", "AleatorioAdvertencia", "perguntaadv", 69, 69, "pontuacaoadvert", "resultadoadver", "escolheplaca"},
    {1, "brazil", SignCategory::auxiliary, "quizrauxiliar", "perguntasAuxiliar", "AleatorioAuxiliar", "perguntaadv", 16, 16, "pontuacaoauxiliar", "resultadoauxiliar", "escolheplaca"},
    {1, "brazil", SignCategory::tourist, "quizrturismo", "perguntasTurismo", "AleatorioTurismo", "pergunta", 25, 25, "pontuacaoturismo", "resultadoturismo", "escolheplaca"},
    {1, "brazil", std::nullopt, "testebrasil", "perguntasTesteBrasil", "AleatorioTesteBrasil", "perguntaadv", 161, 0, "", "resultadoteste", "escolheplaca"},
    {2, "spain", SignCategory::regulatory, "quizregulaes", "perguntasRegulamentacaoes", "AleatorioRegulamentacaoes", "pergunta", 45, 45, "pontuacaoregulaes", "resultado", "escolheplacaes"},
    {2, "spain", SignCategory::warning, "quizadvertes", "perguntasAdvertenciaes", "AleatorioAdvertenciaes", "perguntaadv", 45, 45, "pontuacaoadvertes", "resultadoadver", "escolheplacaes"},
    {2, "spain", SignCategory::auxiliary, "quizrauxiliares", "perguntasAuxiliares", "AleatorioAuxiliares", "perguntaadv", 19, 19, "pontuacaoauxiliares", "resultadoauxiliar", "escolheplacaes"},
    {2, "spain", SignCategory::tourist, "quizrturismoes", "perguntasTurismoes", "AleatorioTurismoes", "pergunta", 18, 18, "pontuacaoturismoes", "resultadoturismo", "escolheplacaes"},
    {2, "spain", std::nullopt, "testeespanha", "perguntasTesteEspanha", "AleatorioTesteBrasil", "perguntaadv", 127, 0, "", "resultadoteste", "escolheplacaes"},
    {3, "usa", SignCategory::regulatory, "quizregulaen", "perguntasRegulamentacaoen", "AleatorioRegulamentacaoen", "pergunta", 15, 15, "pontuacaoregulaen", "resultado", "escolheplacaen"},
    {3, "usa", SignCategory::warning, "quizadverten", "perguntasAdvertenciaen", "AleatorioAdvertenciaen", "perguntaadv", 54, 54, "pontuacaoadverten", "resultadoadver", "escolheplacaen"},
    {3, "usa", SignCategory::auxiliary, "quizrauxiliaren", "perguntasAuxiliaren", "AleatorioAuxiliaren", "perguntaadv", 15, 15, "pontuacaoauxiliaren", "resultadoauxiliar", "escolheplacaen"},
    {3, "usa", std::nullopt, "testeusa", "perguntasTesteusa", "AleatorioTesteBrasil", "perguntaadv", 84, 0, "", "resultadoteste", "escolheplacaen"},
    {4, "portugal", SignCategory::regulatory, "quizregula2", "perguntasRegulamentacao2", "AleatorioRegulamentacao2", "pergunta", 40, 40, "pontuacaoregula2", "resultado", "escolheplaca2"},
    {4, "portugal", SignCategory::warning, "quizadvert2", "perguntasAdvertencia2", "AleatorioAdvertencia2", "perguntaadv", 45, 45, "pontuacaoadvert2", "resultadoadver", "escolheplaca2"},
    {4, "portugal", SignCategory::auxiliary, "quizrauxiliar2", "perguntasAuxiliar2", "AleatorioAuxiliar2", "perguntaadv", 11, 11, "pontuacaoauxiliar2", "resultadoauxiliar", "escolheplaca2"},
    {4, "portugal", SignCategory::tourist, "quizrturismo2", "perguntasTurismo2", "AleatorioTurismo2", "pergunta", 11, 11, "pontuacaoturismo2", "resultadoturismo", "escolheplaca2"},
    {4, "portugal", std::nullopt, "testeportugal", "perguntasTestePortugal", "AleatorioTesteBrasil", "perguntaadv", 107, 0, "", "resultadoteste", "escolheplaca2"},
    {5, "mexico", SignCategory::regulatory, "quizregulaes2", "perguntasRegulamentacaoes2", "AleatorioRegulamentacaoes2", "pergunta", 30, 30, "pontuacaoregulaes2", "resultado", "escolheplacaes2"},
    {5, "mexico", SignCategory::warning, "quizadvertes2", "perguntasAdvertenciaes2", "AleatorioAdvertenciaes2", "perguntaadv", 42, 42, "pontuacaoadvertes2", "resultadoadver", "escolheplacaes2"},
    {5, "mexico", std::nullopt, "testemexico", "perguntasTesteMexico", "AleatorioTesteBrasil", "perguntaadv", 72, 0, "", "resultadoteste", "escolheplacaes2"},
    {7, "china", SignCategory::regulatory, "quizregulach", "perguntasRegulamentacaoch", "AleatorioRegulamentacaoch", "pergunta", 42, 42, "pontuacaoregulach", "resultado", "escolheplacach"},
    {7, "china", SignCategory::warning, "quizadvertch", "perguntasAdvertenciach", "AleatorioAdvertenciach", "perguntaadv", 48, 48, "pontuacaoadvertch", "resultadoadver", "escolheplacach"},
    {7, "china", SignCategory::auxiliary, "quizrauxiliarch", "perguntasAuxiliarch", "AleatorioAuxiliarch", "perguntaadv", 29, 29, "pontuacaoauxiliarch", "resultadoauxiliar", "escolheplacach"},
    {7, "china", std::nullopt, "testechina", "perguntasTesteChina", "AleatorioTesteBrasil", "perguntaadv", 119, 0, "", "resultadoteste", "escolheplacach"},
    {8, "arabic", SignCategory::regulatory, "quizregulaar", "perguntasRegulamentacaoar", "AleatorioRegulamentacaoar", "pergunta", 45, 45, "pontuacaoregulaar", "resultado", "escolheplacaar"},
    {8, "arabic", SignCategory::warning, "quizadvertar", "perguntasAdvertenciaar", "AleatorioAdvertenciaar", "perguntaadv", 52, 52, "pontuacaoadvertar", "resultadoadver", "escolheplacaar"},
    {8, "arabic", SignCategory::auxiliary, "quizrauxiliarar", "perguntasAuxiliarar", "AleatorioAuxiliarar", "perguntaadv", 20, 20, "pontuacaoauxiliarar", "resultadoauxiliar", "escolheplacaar"},
    {8, "arabic", std::nullopt, "testearabia", "perguntasTesteArabia", "AleatorioTesteBrasil", "perguntaadv", 117, 0, "", "resultadoteste", "escolheplacaar"},
    {9, "korea", SignCategory::regulatory, "quizregulakr", "perguntasRegulamentacaokr", "AleatorioRegulamentacaokr", "pergunta", 27, 27, "pontuacaoregulakr", "resultado", "escolheplacakr"},
    {9, "korea", SignCategory::warning, "quizadvertkr", "perguntasAdvertenciakr", "AleatorioAdvertenciakr", "perguntaadv", 39, 39, "pontuacaoadvertkr", "resultadoadver", "escolheplacakr"},
    {9, "korea", SignCategory::auxiliary, "quizrauxiliarkr", "perguntasAuxiliarkr", "AleatorioAuxiliarkr", "perguntaadv", 30, 30, "pontuacaoauxiliarkr", "resultadoauxiliar", "escolheplacakr"},
    {9, "korea", std::nullopt, "testecoreia", "perguntasTesteCoreia", "AleatorioTesteBrasil", "perguntaadv", 96, 0, "", "resultadoteste", "escolheplacakr"},
};

constexpr std::string_view kFolders[] = {"brazil", "spain", "usa", "portugal", "mexico", "china", "arabic", "korea"};

}  // namespace

std::span<const QuizVariant> quizVariants() { return kVariants; }

const QuizVariant* findCategoryVariant(std::string_view folder, SignCategory category) {
    for (const QuizVariant& v : kVariants)
        if (v.folder == folder && v.category == category) return &v;
    return nullptr;
}

const QuizVariant* findExamVariant(std::string_view folder) {
    for (const QuizVariant& v : kVariants)
        if (v.folder == folder && v.isExam()) return &v;
    return nullptr;
}

const QuizVariant* findVariantByScreenClass(std::string_view quizScreenClass) {
    for (const QuizVariant& v : kVariants)
        if (v.quizScreenClass == quizScreenClass) return &v;
    return nullptr;
}

const QuizVariant* findVariantByDrawerClass(std::string_view drawerClass) {
    for (const QuizVariant& v : kVariants)
        if (!v.isExam() && v.drawerClass == drawerClass) return &v;
    return nullptr;
}

const QuizVariant* findExamVariantByLingua(int lingua) {
    for (const QuizVariant& v : kVariants)
        if (v.lingua == lingua && v.isExam()) return &v;
    return nullptr;
}

bool isEditionFolder(std::string_view folder) {
    for (std::string_view f : kFolders)
        if (f == folder) return true;
    return false;
}

}  // namespace content
