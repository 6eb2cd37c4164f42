// Spain edition content: what is particular to its banks and catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "content/content_library.hpp"

namespace content {
namespace {

// Pins down the Spain banks, exam and catalogue, down to misspellings and stray blanks in the
// stored texts. Helpers fetch a bank or question, throwing if it is absent, and flatten a question
// into four texts; two more parse the sign code at the front of a caption and turn it into a sort
// key. The tests then compare content with literal rows, or sweep whole banks to show that the
// listed exceptions are the only ones. Texts are matched exactly, so one corrected letter or blank
// in the data can fail several tests at once.
constexpr const char* kSpain = "spain";

// Returns a reference so that tests can chain calls. A missing bank throws instead, which the test
// framework reports as a failure of the running test rather than a null access.
const QuestionBank& spainBank(SignCategory category) {
    const QuestionBank* bank = ContentLibrary::embedded().bank(kSpain, category);
    if (!bank) throw std::runtime_error("no Spain bank");
    return *bank;
}

// Question numbers start at 1. A number outside the bank throws with that number in the message,
// so callers can use the result without a null check.
const Question& spainQuestion(SignCategory category, int n) {
    const Question* q = spainBank(category).question(n);
    if (!q) throw std::runtime_error("no Spain question " + std::to_string(n));
    return *q;
}

// Fixes the slot numbers used below: 0 is the right answer and 1 to 3 are the wrong answers in
// stored order. The strings are copies, so the result stays valid independently of the question.
std::vector<std::string> texts(const Question& q) { return {q.right, q.wrong[0], q.wrong[1], q.wrong[2]}; }

// Gives failure messages a readable bank name. Two tests also loop over this map to visit the
// banks, so a category left out here would go unchecked there.
const std::map<SignCategory, const char*> kBankNames = {{SignCategory::warning, "warning"},
                                                         {SignCategory::regulatory, "regulatory"},
                                                         {SignCategory::auxiliary, "auxiliary"},
                                                         {SignCategory::tourist, "tourist"}};

// A caption is code, one blank, meaning; returns the code or "" when the shape is off.
std::string captionCode(const std::string& caption) {
    // Cuts at the first blank and walks i through the code: one or two capitals, a dash, digits,
    // at most one small letter. For "TP-18 ..." i stops at 2 on the dash, moves to 3 and ends at
    // 5, the length of the code, so "TP-18" is returned.
    auto space = caption.find(' ');
    if (space == std::string::npos) return "";
    std::string code = caption.substr(0, space);
    size_t i = 0;
    while (i < code.size() && code[i] >= 'A' && code[i] <= 'Z') ++i;
    // The length test stands before code[i] so that a code made only of capitals is turned down
    // without looking past its last letter. "R308" fails too, because a digit stands where the
    // dash belongs.
    if (i < 1 || i > 2 || i >= code.size() || code[i] != '-') return "";
    // Steps over the dash and remembers where the digits begin. If i has not moved after the next
    // loop, there was no digit, as in "R-a".
    size_t digits = ++i;
    while (i < code.size() && code[i] >= '0' && code[i] <= '9') ++i;
    if (i == digits) return "";
    if (i < code.size() && code[i] >= 'a' && code[i] <= 'z') ++i;
    // Anything left over spoils the shape: "R-308ab" stops at the b and gives "".
    return i == code.size() ? code : "";
}

// Sort key of a code within its series: number, then letter.
std::pair<int, std::string> codeOrder(const std::string& code) {
    // Expects a code that captionCode has accepted, since it relies on a dash with a digit after
    // it; std::stoi throws when there is none.
    size_t dash = code.find('-');
    size_t end = dash + 1;
    while (end < code.size() && code[end] >= '0' && code[end] <= '9') ++end;
    // "R-308a" gives {308, "a"} and "R-308" gives {308, ""}, so the plain code sorts before its
    // lettered forms. Comparing numbers rather than text puts P-8 before P-11. The letters before
    // the dash are dropped, so TP-18 sorts among the P codes by its 18.
    return {std::stoi(code.substr(dash + 1, end - dash - 1)), code.substr(end)};
}

TEST(SpainContent, CataloguePanelsInGroupOrder) {
    const auto* catalogue = ContentLibrary::embedded().catalogue(kSpain);
    ASSERT_NE(catalogue, nullptr);
    struct Group {
        const char* prefix;
        int count;
        // Number of entries in each group, in catalogue order. The sum 45 + 45 + 19 + 18 = 127
        // equals the number of exam questions.
        const char* panel;
    } groups[] = {{"P_", 45, "advertencia"}, {"B_", 45, "regulamentacao"}, {"C_", 19, "auxiliar"}, {"D_", 18, "turismo"}};
    size_t i = 0;
    for (const Group& g : groups) {
        // k restarts at 1 in each group while i runs on through the whole catalogue, so B_1 is
        // expected at index 45.
        for (int k = 1; k <= g.count; ++k, ++i) {
            // Stops the test before the index leaves the vector if the catalogue is too short.
            ASSERT_LT(i, catalogue->size());
            const CatalogueEntry& e = (*catalogue)[i];
            std::string op = g.prefix + std::to_string(k);
            EXPECT_EQ(e.op, op) << i;
            EXPECT_EQ(e.sign, op) << "an entry shows the picture named like its operation";
            EXPECT_EQ(e.panel, g.panel) << op;
        }
    }
    // Catches the opposite case: entries left over after the last group.
    EXPECT_EQ(i, catalogue->size());
}

// Code, one blank, the right answer of the same sign without its trailing blank;
// the listed captions are whole texts that break that rule.
TEST(SpainContent, CaptionsFollowTheCodeRuleWithItsExceptions) {
    // Whole captions by operation name. Several differ from the right answer in spelling, such as
    // "Ceda el paso" against the stored "Ceda el passo"; others differ in wording or punctuation.
    // Correcting either side alone leaves the entry here out of date.
    const std::map<std::string, std::string> exceptions = {
        {"P_8", "P-4 Intersección con circulación giratoria"},
        {"P_10", "P-6 Cruce de tranvía"},
        {"P_44", "P-34 Pavimento deslizante por hielo o nieve"},
        {"B_1", "R-1 Ceda el paso"},
        {"B_12", "R-105 Entrada prohibida a ciclomotores ( y vehículos para personas de movilidad reducida)"},
        {"B_13", "R-106 Entrada prohibida a vehículos destinados al transporte de mercancías)"},
        {"B_17", "R-110 Entrada prohibida a vehículos que transporten productos contaminantes del agua ( más de 1.000 litros )"},
        {"B_26", "R-201 Limitación de masa"},
        {"B_28", "R-203 Limitación de longitud"},
        {"B_34", "R-303 Giro a la izquierda prohibido (también el cambio de sentido)"},
        {"C_16", "R-415 Calzada para vehículos que transporten productos contaminantes del agua."},
        {"C_17", "R-416 Calzada para vehículos que transporten materias explosivas o inflamables."},
        {"D_12", "S-16 Zona de frenado de emergencia"},
        {"D_14", "S-20 Parada de tranvías"},
    };
    // Looks up questions by sign key, because catalogue position and question number differ: the
    // auxiliary question with sign C_3 is the last of its bank, not the third.
    std::map<std::string, const Question*> bySign;
    const QuestionBank* exam = ContentLibrary::embedded().exam(kSpain);
    ASSERT_NE(exam, nullptr);
    for (int n = 1; n <= exam->size(); ++n) bySign[exam->question(n)->sign] = exam->question(n);

    int exceptionsSeen = 0;
    for (const CatalogueEntry& e : *ContentLibrary::embedded().catalogue(kSpain)) {
        std::string code = captionCode(e.caption);
        // Applies to the exceptions as well, so even those captions have to begin with a
        // well-formed code.
        ASSERT_FALSE(code.empty()) << e.op << ": " << e.caption;
        ASSERT_TRUE(bySign.contains(e.sign)) << e.op;
        if (auto it = exceptions.find(e.op); it != exceptions.end()) {
            EXPECT_EQ(e.caption, it->second) << e.op;
            ++exceptionsSeen;
            continue;
        }
        // A copy, so removing the blank leaves the stored answer as it is.
        std::string meaning = bySign[e.sign]->right;
        // Removes one blank at most. The right answer for sign C_5 ends in "sidecar " and its
        // caption in "sidecar"; a second trailing blank would stay and make the comparison fail.
        if (meaning.ends_with(' ')) meaning.pop_back();
        EXPECT_EQ(e.caption, code + " " + meaning) << e.op;
    }
    // An exception whose operation name matches no entry would otherwise pass unnoticed, as its
    // text would never be compared.
    EXPECT_EQ(exceptionsSeen, static_cast<int>(exceptions.size()));
}

TEST(SpainContent, CaptionCodesAreUniqueAndAscendWithinEachPanel) {
    std::set<std::string> seen;
    // Ascent is checked within a panel only, because numbers start again between panels: P_45 has
    // P-50 and the next entry, B_1, has R-1.
    std::map<std::string, std::pair<int, std::string>> last;  // per panel
    for (const CatalogueEntry& e : *ContentLibrary::embedded().catalogue(kSpain)) {
        std::string code = captionCode(e.caption);
        ASSERT_FALSE(code.empty()) << e.op;
        // insert reports false when the code is already there. The set spans all panels, so
        // uniqueness holds for the whole catalogue.
        EXPECT_TRUE(seen.insert(code).second) << e.op << " repeats " << code;
        auto order = codeOrder(code);
        // The first entry of a panel has nothing to be compared with. Without this test,
        // operator[] would supply {0, ""} as the previous key.
        if (last.contains(e.panel)) {
            // Strictly less, so two codes in one panel with the same number and letter fail even
            // if their capitals differ, as P-18 and TP-18 would.
            EXPECT_LT(last[e.panel], order) << e.op << " " << code;
        }
        last[e.panel] = order;
    }
}

TEST(SpainContent, CaptionCodeExamples) {
    struct Case {
        const char* op;
        const char* code;
    } cases[] = {{"P_1", "P-1"},     {"P_5", "P-1d"},    {"P_12", "P-8"},    {"P_13", "P-11"},  {"P_28", "TP-18"},
                 {"P_43", "P-33"},   {"P_44", "P-34"},   {"P_45", "P-50"},   {"B_7", "R-100"},  {"B_24", "R-117"},
                 {"B_25", "R-200"},  {"B_31", "R-300"},  {"B_39", "R-308"},  {"B_40", "R-308a"}, {"B_43", "R-308d"},
                 {"B_45", "R-310"},  {"C_1", "R-400a"},  {"C_3", "R-402"},   {"C_4", "R-403a"}, {"C_19", "R-418"},
                 {"D_2", "S-1a"},    {"D_9", "S-14a"},   {"D_11", "S-15b"},  {"D_18", "S-60a"}};
    for (const Case& c : cases) {
        const CatalogueEntry* e = ContentLibrary::embedded().entryByOp(c.op);
        ASSERT_NE(e, nullptr) << c.op;
        EXPECT_EQ(captionCode(e->caption), c.code) << c.op << ": " << e->caption;
    }
    // Two full captions to go with the codes. The first ends without the blank that the stored
    // right answer of auxiliary question 4 has.
    EXPECT_EQ(ContentLibrary::embedded().entryByOp("C_5")->caption,
              "R-404 Calzada para automóviles, excepto motocicletas sin sidecar");
    EXPECT_EQ(ContentLibrary::embedded().entryByOp("B_40")->caption, "R-308a Estacionamiento prohibido los días impares");
}

// The only texts with a leading, trailing or doubled blank, each where it stands.
TEST(SpainContent, BlanksStandExactlyWhereStored) {
    struct Case {
        SignCategory bank;
        int n;
        int slot;  // 0 the right answer, 1 to 3 the wrong answers
        const char* text;
    } cases[] = {
        {SignCategory::regulatory, 7, 2, "Entrada prohibida a vehículos de motor    "},
        {SignCategory::regulatory, 26, 2, "Prohibición de pasar "},
        {SignCategory::regulatory, 27, 2, "Prohibición de pasar "},
        {SignCategory::auxiliary, 4, 0, "Calzada para automóviles, excepto motocicletas sin sidecar "},
        {SignCategory::auxiliary, 5, 1, "Calzada para automóviles, excepto motocicletas sin sidecar "},
        {SignCategory::auxiliary, 6, 1, "Calzada para automóviles, excepto motocicletas sin sidecar "},
        {SignCategory::auxiliary, 5, 0, "Calzada para motocicletas sin sidecar "},
        {SignCategory::auxiliary, 4, 1, "Calzada para motocicletas sin sidecar "},
        {SignCategory::auxiliary, 6, 2, "Calzada para motocicletas sin sidecar "},
        {SignCategory::auxiliary, 7, 2, "Calzada para motocicletas sin sidecar "},
        {SignCategory::auxiliary, 6, 0, "Calzada para camiones, furgones y furgonetas "},
        {SignCategory::auxiliary, 4, 2, "Calzada para camiones, furgones y furgonetas "},
        {SignCategory::auxiliary, 5, 2, "Calzada para camiones, furgones y furgonetas "},
        {SignCategory::auxiliary, 7, 3, "Calzada para camiones, furgones y furgonetas "},
        {SignCategory::auxiliary, 8, 3, "Calzada para camiones, furgones y furgonetas "},
        {SignCategory::auxiliary, 9, 3, "Calzada para camiones, furgones y furgonetas "},
        {SignCategory::auxiliary, 10, 3, "Calzada para camiones, furgones y furgonetas "},
        {SignCategory::auxiliary, 12, 0, "Cadenas para nieve "},
        {SignCategory::auxiliary, 13, 0, "Alumbrado de corto alcance "},
        {SignCategory::auxiliary, 13, 1, "Alumbrado de largo alcance "},
        {SignCategory::auxiliary, 18, 0,
         "Vía exclusiva para vehículos dotados de equipo de telepeaje operativo. Telepeaje obligatorio. "},
        {SignCategory::tourist, 9, 0, "Paso superior para peatones "},
        {SignCategory::tourist, 11, 2, "Paso superior para peatones "},
        {SignCategory::tourist, 10, 0, "Paso inferior para peatones "},
        {SignCategory::tourist, 11, 1, "Paso inferior para peatones "},
        {SignCategory::tourist, 11, 0, "Preseñalización de calzada sin salida "},
    };
    // Collects each listed position for the sweep below. The first loop proves that the listed
    // texts stand where stated, the second that no other position has such blanks.
    std::set<std::tuple<SignCategory, int, int>> places;
    for (const Case& c : cases) {
        EXPECT_EQ(texts(spainQuestion(c.bank, c.n))[static_cast<size_t>(c.slot)], c.text)
            << kBankNames.at(c.bank) << " " << c.n << " slot " << c.slot;
        places.insert({c.bank, c.n, c.slot});
    }
    for (const auto& [category, name] : kBankNames) {
        const QuestionBank& bank = spainBank(category);
        for (int n = 1; n <= bank.size(); ++n) {
            auto all = texts(*bank.question(n));
            for (int slot = 0; slot < 4; ++slot) {
                const std::string& t = all[static_cast<size_t>(slot)];
                // Emptiness is tested first, since front() and back() are undefined on an empty
                // string. An empty text counts as odd and, as none is listed, fails.
                bool odd = t.empty() || t.front() == ' ' || t.back() == ' ' || t.find("  ") != std::string::npos;
                // Compares two booleans, so it fails both for an unlisted odd text and for a
                // listed one that has lost its blank.
                EXPECT_EQ(odd, places.contains({category, n, slot})) << name << " " << n << " slot " << slot << ": \"" << t << "\"";
            }
        }
    }
    // The same words without the blank are other texts.
    EXPECT_EQ(spainQuestion(SignCategory::regulatory, 25).wrong[0], "Prohibición de pasar");
    EXPECT_EQ(spainQuestion(SignCategory::auxiliary, 7).wrong[0], "Calzada para automóviles, excepto motocicletas sin sidecar");
    EXPECT_EQ(spainQuestion(SignCategory::tourist, 10).wrong[0], "Paso superior para peatones");
    EXPECT_EQ(spainQuestion(SignCategory::tourist, 9).wrong[0], "Paso inferior para peatones");
    EXPECT_EQ(spainQuestion(SignCategory::tourist, 12).wrong[0], "Preseñalización de calzada sin salida");
}

// Rows quoted whole, misspellings and all.
TEST(SpainContent, RowsGivenWhole) {
    struct Case {
        SignCategory bank;
        int n;
        const char* sign;
        // In the order of texts(): the right answer first, then the three wrong answers.
        std::vector<std::string> texts;
    } cases[] = {
        {SignCategory::warning, 1, "P_1",
         {"Intersección con prioridad", "Intersección con prioridad sobre vía a la derecha",
          "Intersección con prioridad sobre vía a la izquierda", "Intersección con prioridad sobre la incorporación por la derecha"}},
        {SignCategory::warning, 14, "P_14",
         {"Situación de un paso a nivel sin barreras de más de una vía férrea", "Situación de un paso a nivel sin barreras",
          "Paso a nivel con barreras", "Situación de un paso a nivel sin barreras"}},
        {SignCategory::warning, 15, "P_15", {"Aeropuerto", "Avión", "Pista de aterrizaje", "Cruce de tranvia"}},
        {SignCategory::warning, 45, "P_45", {"Otros peligros", "Viento transversal", "Desprendimiento", "Congestión"}},
        {SignCategory::regulatory, 1, "B_1",
         {"Ceda el passo", "Detención obligatoria o STOP", "Calzada con prioridad", "Fin de prioridad"}},
        {SignCategory::regulatory, 26, "B_26",
         {"Limitación de massa", "Prohibición de pasar sin detenerse", "Prohibición de pasar ", "Entrada prohibida"}},
        {SignCategory::regulatory, 32, "B_32",
         {"Velocidad máxima", "Velocidad mínima", "Limitación de longitude", "Limitación de anchura"}},
        {SignCategory::regulatory, 45, "B_45",
         {"Advertencias acústicas prohibidas", "Viento transversal", "Desprendimiento", "Congestión"}},
        {SignCategory::auxiliary, 1, "C_1", {"Sentido obligatorio", "Sentido prohibido", "Paso obligatorio", "Paso prohibido"}},
        {SignCategory::auxiliary, 19, "C_3",
         {"Rotonda", "Calzada para vehículos que transporten materias explosivas o inflamables",
          "Calzada para vehículos que transporten mercancías peligrosas",
          "Calzada para vehículos que transporten productos contaminantes del agua"}},
        {SignCategory::tourist, 1, "D_1", {"Autopista", "Autovía", "Fin de autopista", "Fin de autovía"}},
        {SignCategory::tourist, 12, "D_12",
         {"Zona de frenado de emergência", "Preseñalización de calzada sin salida", "Paso inferior para peatones",
          "Paso superior para peatones"}},
        {SignCategory::tourist, 18, "D_18",
         {"Bifurcación hacia la izquierda en calzada de dos carriles", "Final de carril destinado a la circulación",
          "Bifurcación hacia la derecha en calzada de dos carriles",
          "Carriles reservados para el tráfico en función de la velocidad señalizada"}},
    };
    for (const Case& c : cases) {
        const Question& q = spainQuestion(c.bank, c.n);
        EXPECT_EQ(q.sign, c.sign) << kBankNames.at(c.bank) << " " << c.n;
        EXPECT_EQ(texts(q), c.texts) << kBankNames.at(c.bank) << " " << c.n;
    }
    // Misspelt right answers outside the rows above. The catalogue captions for these signs are
    // spelt differently, which is why they are among the caption exceptions.
    EXPECT_EQ(spainQuestion(SignCategory::regulatory, 28).right, "Limitación de longitude");
    EXPECT_EQ(spainQuestion(SignCategory::warning, 8).right, "Intersección con circulación giratória");
    EXPECT_EQ(spainQuestion(SignCategory::warning, 10).right, "Cruce de tranvia");
    EXPECT_EQ(spainQuestion(SignCategory::tourist, 14).right, "Parada de tranvias");
}

TEST(SpainContent, SignKeysFollowQuestionNumbersExceptTheAuxiliaryRoundabout) {
    for (int k = 1; k <= 45; ++k) {
        EXPECT_EQ(spainQuestion(SignCategory::warning, k).sign, "P_" + std::to_string(k));
        EXPECT_EQ(spainQuestion(SignCategory::regulatory, k).sign, "B_" + std::to_string(k));
    }
    for (int k = 1; k <= 18; ++k) EXPECT_EQ(spainQuestion(SignCategory::tourist, k).sign, "D_" + std::to_string(k));
    for (int k = 1; k <= 19; ++k) {
        // Questions 1 and 2 keep their number, 3 to 18 show the next sign (3 gives C_4, 18 gives
        // C_19), and 19 takes the C_3 that was passed over. Together they use each of C_1 to C_19
        // once.
        int sign = k <= 2 ? k : k <= 18 ? k + 1 : 3;
        EXPECT_EQ(spainQuestion(SignCategory::auxiliary, k).sign, "C_" + std::to_string(sign)) << k;
    }
}

TEST(SpainContent, ExamJoinsWarningAuxiliaryRegulatoryTourist) {
    const EditionContent* e = ContentLibrary::embedded().edition(kSpain);
    ASSERT_NE(e, nullptr);
    // Guards the fixed indexes 0 to 3 in the loop below.
    ASSERT_EQ(e->examRanges.size(), 4u);
    // Bank and its last question; each range starts at 1. The catalogue order differs, with
    // regulatory before auxiliary.
    const std::pair<SignCategory, int> order[] = {
        {SignCategory::warning, 45}, {SignCategory::auxiliary, 19}, {SignCategory::regulatory, 45}, {SignCategory::tourist, 18}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(e->examRanges[i].bank, order[i].first) << i;
        EXPECT_EQ(e->examRanges[i].from, 1) << i;
        EXPECT_EQ(e->examRanges[i].to, order[i].second) << i;
    }
    struct Case {
        int n;
        const char* sign;
        const char* right;
    } cases[] = {{1, "P_1", "Intersección con prioridad"}, {13, "P_13", "Situación de un paso a nivel sin barreras"},
                 {45, "P_45", "Otros peligros"},             {46, "C_1", "Sentido obligatorio"},
                 {48, "C_4", "Únicas direcciones y sentidos permitidos"}, {64, "C_3", "Rotonda"},
                 {65, "B_1", "Ceda el passo"},               {109, "B_45", "Advertencias acústicas prohibidas"},
                 {110, "D_1", "Autopista"},                  {127, "D_18", "Bifurcación hacia la izquierda en calzada de dos carriles"}};
    for (const Case& c : cases) {
        const Question* q = e->exam.question(c.n);
        ASSERT_NE(q, nullptr) << c.n;
        EXPECT_EQ(q->sign, c.sign) << c.n;
        EXPECT_EQ(q->right, c.right) << c.n;
    }
    std::set<std::string> signs, rights;
    for (int n = 1; n <= e->exam.size(); ++n) {
        signs.insert(e->exam.question(n)->sign);
        rights.insert(e->exam.question(n)->right);
    }
    // Both sizes equal the number of questions in the four ranges, 45 + 19 + 45 + 18, so neither a
    // sign nor a right answer is repeated, even between banks.
    EXPECT_EQ(signs.size(), 127u);
    EXPECT_EQ(rights.size(), 127u);
}

// Four different texts per question (warning 14 repeats one wrong answer by
// design), and wrong answers drawn from the bank's own right answers unless
// they are one of the listed outsiders.
TEST(SpainContent, WrongAnswersComeFromTheBankSaveTheListedOutsiders) {
    // Texts that a bank offers as wrong answers although none of its questions has them as the
    // right one. Trailing blanks count, so "Prohibición de pasar" is listed both with and without
    // one.
    const std::map<SignCategory, std::set<std::string>> outsiders = {
        {SignCategory::warning, {"Avión", "Pista de aterrizaje"}},
        {SignCategory::regulatory,
         {"Intersección con prioridad sobre la incorporación por la izquierda",
          "Intersección con prioridad sobre vía a la izquierda", "Intersección con prioridad sobre vía a la derecha",
          "Intersección con prioridad de la derecha", "Viento transversal", "Desprendimiento", "Congestión",
          "Velocidad mínima", "Entrada prohibida a vehículos de motor    ", "Prohibición de pasar",
          "Prohibición de pasar ", "Limitación de separación"}},
    };
    for (const auto& [category, name] : kBankNames) {
        const QuestionBank& bank = spainBank(category);
        std::set<std::string> rights;
        for (int n = 1; n <= bank.size(); ++n) rights.insert(bank.question(n)->right);
        // The set is as large as the bank only if no two questions share a right answer.
        EXPECT_EQ(static_cast<int>(rights.size()), bank.size()) << name << ": right answers repeat";
        for (int n = 1; n <= bank.size(); ++n) {
            const Question& q = *bank.question(n);
            auto all = texts(q);
            std::set<std::string> distinct(all.begin(), all.end());
            bool repeatsByDesign = category == SignCategory::warning && n == 14;
            // Warning 14 has four texts but only three different ones. The check is an equality,
            // so replacing its repeated answer means changing this line too.
            EXPECT_EQ(distinct.size(), repeatsByDesign ? 3u : 4u) << name << " " << n;
            // Auxiliary and tourist have no entry in the map, so for them only the distinctness of
            // texts is checked and the source of their wrong answers is not. This also keeps at()
            // below from throwing.
            if (!outsiders.contains(category)) continue;
            for (const std::string& w : q.wrong)
                EXPECT_TRUE(rights.contains(w) || outsiders.at(category).contains(w)) << name << " " << n << ": " << w;
        }
    }
    // Warning 13's third wrong answer is not its own right answer.
    const Question& q13 = spainQuestion(SignCategory::warning, 13);
    EXPECT_EQ(q13.wrong[0], "Paso a nivel con barreras");
    EXPECT_EQ(q13.wrong[1], "Situación de un paso a nivel sin barreras de más de una vía férrea");
    // Asks only for a difference from the right answer; the sweep above already requires the text
    // to be known and distinct.
    EXPECT_NE(q13.wrong[2], q13.right);
}

TEST(SpainContent, SharedWrongAnswerSets) {
    // Compares all three wrong answers in order. Questions 18 and 19 show signs C_19 and C_3.
    EXPECT_EQ(spainQuestion(SignCategory::auxiliary, 18).wrong, spainQuestion(SignCategory::auxiliary, 19).wrong);
    auto t13 = texts(spainQuestion(SignCategory::tourist, 13));
    auto t14 = texts(spainQuestion(SignCategory::tourist, 14));
    // Tourist 13 and 14 each offer the other's right answer first and have the same second and
    // third wrong answers, so both show the same four texts.
    EXPECT_EQ(t13[1], t14[0]);
    EXPECT_EQ(t14[1], t13[0]);
    EXPECT_EQ(t13[2], t14[2]);
    EXPECT_EQ(t13[3], t14[3]);
    for (int n : {11, 12, 15}) {
        const auto& w = spainQuestion(SignCategory::warning, n).wrong;
        // Searches all three wrong answers, as the position may vary. The misspelt form is the
        // right answer of warning 10, so correcting it there means correcting it in these rows as
        // well.
        EXPECT_NE(std::find(w.begin(), w.end(), "Cruce de tranvia"), w.end()) << n;
    }
}

TEST(SpainContent, AuthoredMarksOnlyTheRowsWeWrote) {
    // Returns the numbers of the marked questions as a set, so a failure prints which numbers
    // differ rather than just a count.
    auto authored = [](SignCategory category) {
        std::set<int> out;
        const QuestionBank& bank = spainBank(category);
        for (int n = 1; n <= bank.size(); ++n)
            if (bank.question(n)->authored) out.insert(n);
        return out;
    };
    std::set<int> warning, regulatory;
    // Leaves 1, 14, 15 and 45 unmarked, the same four warning rows that are quoted whole above.
    for (int n = 2; n <= 13; ++n) warning.insert(n);
    for (int n = 16; n <= 44; ++n) warning.insert(n);
    for (int n = 1; n <= 45; ++n) regulatory.insert(n);
    // Starting from all 45 and taking out ten leaves 35 marked questions. A row that changes
    // between marked and unmarked has to be moved here too.
    for (int n : {1, 5, 6, 7, 25, 26, 27, 31, 32, 45}) regulatory.erase(n);
    EXPECT_EQ(authored(SignCategory::warning), warning);
    EXPECT_EQ(authored(SignCategory::regulatory), regulatory);
    EXPECT_TRUE(authored(SignCategory::auxiliary).empty());
    EXPECT_TRUE(authored(SignCategory::tourist).empty());
}

}  // namespace
}  // namespace content
