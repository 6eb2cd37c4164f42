// Whole Brazil regulatory quizzes through the real app, tapped as a user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/content_library.hpp"
#include "engine/process_state.hpp"
#include "support/app_session.hpp"

namespace {

using nlohmann::json;
using testing_support::AppSession;

constexpr const char* kLetters[] = {"A", "B", "C", "D"};
const json kBlue = json::array({0, 0, 1, 1});
const json kDarkRed = json::array({0.5, 0, 0, 1});
const json kDarkGreen = json::array({0, 0.5, 0, 1});

// Null when the bank is not embedded; SetUp skips the tests in that case, so the helpers below can
// dereference it.
const content::QuestionBank* bank() {
    return content::ContentLibrary::embedded().bank("brazil", content::SignCategory::regulatory);
}

// A missing object gives a null json, which equals none of the colours above, so a comparison
// fails instead of crashing.
json colour(const json& dump, std::string_view name) {
    const json* o = AppSession::find(dump, name);
    return o ? (*o)["color"] : json();
}

// The question on screen, as its drawer published it.
const content::Question& shownQuestion() {
    // Valid only while the drawer's number has a question. After the last one the number is 0, so
    // this must not be called once the result is loading.
    return *bank()->question(engine::drawerStatics("AleatorioRegulamentacao").pergunta);
}

// The letter of the one button that shows the text; empty unless exactly one does.
std::string buttonShowing(const json& dump, const std::string& answer) {
    // Collects the matches instead of stopping at the first, so that an answer dealt to two
    // buttons is noticed.
    std::vector<std::string> found;
    for (const char* l : kLetters)
        if (AppSession::text(dump, std::string("alternativa") + l + "Texto") == answer) found.push_back(l);
    return found.size() == 1 ? found[0] : "";
}

// Opens the regulatory quiz in a new session for each test, already on its first question. The
// quiz is driven by script commands and observed through dumps, while the drawn number is read
// straight from the drawer's statics.
class BrazilRegulatoryRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!bank()) GTEST_SKIP() << "Brazil regulatory bank (brazil/regulatory.json) missing";
        // The fixed seed makes draws and deals repeat from run to run, so a failure can be
        // reproduced.
        app = std::make_unique<AppSession>(std::vector<std::string>{"--screen", "quizregula", "--seed", "20240"});
        // The frame lets the first question be drawn and dealt before a test takes its first dump.
        app->run("set lingua 1\nframes 1");
    }

    // Answers all 51 questions, rightly or wrongly, and checks each on the way.
    void runQuiz(bool right) {
        // Gathers the drawn numbers for the check after the loop that none was repeated or left
        // out.
        std::set<int> asked;
        for (int k = 1; k <= 51; ++k) {
            SCOPED_TRACE("question " + std::to_string(k));
            json d = app->dump();
            ASSERT_EQ(AppSession::text(d, "placastxt"), std::to_string(k) + "/51");
            // The next button has to be hidden until an answer is given, otherwise a question
            // could be passed over.
            ASSERT_FALSE(AppSession::find(d, "avancarquestao"));
            asked.insert(engine::drawerStatics("AleatorioRegulamentacao").pergunta);
            for (const char* l : kLetters) ASSERT_EQ(colour(d, std::string("opcao") + l), kBlue) << l;

            // Found by comparing texts, since the deal puts the right answer on a different button
            // from one question to the next.
            const std::string rightLetter = buttonShowing(d, shownQuestion().right);
            ASSERT_FALSE(rightLetter.empty()) << "the right answer is on exactly one button";
            std::string tapped = rightLetter;
            // The wrong letter is the first that differs from the right one: B when the right
            // answer is on A, otherwise A.
            if (!right)
                for (const char* l : kLetters)
                    if (l != rightLetter) {
                        tapped = l;
                        break;
                    }
            ASSERT_EQ(app->run("tap bt" + tapped), "");

            // A dump is a snapshot, so the effects of the tap need a new one.
            d = app->dump();
            for (const char* l : kLetters) {
                // The right letter is tested first. In a run of right answers tapped equals
                // rightLetter, so that button is expected green and none red.
                const json& expected = l == rightLetter ? kDarkGreen : l == tapped ? kDarkRed : kBlue;
                EXPECT_EQ(colour(d, std::string("opcao") + l), expected) << l;
            }
            EXPECT_TRUE(AppSession::find(d, "avancarquestao"));
            for (const char* l : kLetters) EXPECT_FALSE((*AppSession::find(d, std::string("bt") + l))["enabled"]) << l;
            // The two counters swap roles with the kind of run: after the third right answer
            // pontos reads 3 and errostext 0, after the third wrong one the other way round.
            EXPECT_EQ(AppSession::text(d, right ? "pontos" : "errostext"), std::to_string(k));
            EXPECT_EQ(AppSession::text(d, right ? "errostext" : "pontos"), "0");
            // Play counts are read on the last question, while the quiz screen and its sounds are
            // still there; the tap below loads the result.
            if (k == 51) {
                EXPECT_EQ((*AppSession::find(d, right ? "acertou" : "errou"))["plays"], 51);
                EXPECT_EQ((*AppSession::find(d, right ? "errou" : "acertou"))["plays"], 0);
            }
            ASSERT_EQ(app->run("tap avancarquestao"), "");
        }
        // 51 distinct whole numbers with smallest 1 and largest 51 can only be 1 to 51, each once,
        // whatever the order of the draw.
        EXPECT_EQ(asked.size(), 51u) << "each question number drawn once";
        EXPECT_EQ(*asked.begin(), 1);
        EXPECT_EQ(*asked.rbegin(), 51);
        // The draw after the last question: one past the end while the result loads.
        EXPECT_EQ(engine::quizScreenStatics("perguntasRegulamentacao").placasint, 52);
        EXPECT_EQ(engine::drawerStatics("AleatorioRegulamentacao").pergunta, 0);
        // Gives the result screen a frame to fill in its texts and stars before the caller dumps
        // it.
        app->run("frames 1");
    }

    std::unique_ptr<AppSession> app;
};

// A full score of 51 is above the three-star threshold of 49. It must show up alike in the result
// texts, the stored best and the stored run.
TEST_F(BrazilRegulatoryRun, EveryAnswerRightEndsWith51AndThreeStars) {
    runQuiz(true);
    json d = app->dump();
    EXPECT_EQ(d["screen"], "resultado");
    EXPECT_EQ(AppSession::text(d, "acertos"), "ACERTOS");
    EXPECT_EQ(AppSession::text(d, "pontos"), "51");
    EXPECT_EQ(AppSession::text(d, "recorde"), "MELHOR PONTUAÇÃO: 51");
    for (const char* star : {"estrela1on", "estrela2on", "estrela3on"}) EXPECT_TRUE(AppSession::find(d, star)) << star;
    EXPECT_EQ(app->get("pontuacaoregula"), 51);
    EXPECT_EQ(app->get("pontuacaotemp"), 51);
    // runQuiz does not read the log, so these counts cover the whole session: one line for each of
    // the 51 answers and a single ad load.
    std::vector<std::string> log = app->log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "certo"), 51);
    EXPECT_EQ(std::count(log.begin(), log.end(), "errou"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "AD LOADED XXX"), 1);
}

// A run without points must leave the best score at 0 and earn no star, since the first star needs
// at least one point.
TEST_F(BrazilRegulatoryRun, EveryAnswerWrongEndsWith51ErrorsAndNoStar) {
    runQuiz(false);
    json d = app->dump();
    EXPECT_EQ(d["screen"], "resultado");
    EXPECT_EQ(AppSession::text(d, "pontos"), "0");
    EXPECT_EQ(AppSession::text(d, "recorde"), "MELHOR PONTUAÇÃO: 0");
    for (const char* star : {"estrela1on", "estrela2on", "estrela3on"}) EXPECT_FALSE(AppSession::find(d, star)) << star;
    EXPECT_EQ(app->get("pontuacaoregula"), 0);
    std::vector<std::string> log = app->log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "errou"), 51);
    EXPECT_EQ(std::count(log.begin(), log.end(), "certo"), 0);
}

// Gives three right answers and leaves in the middle of the quiz. The best score already follows
// the run while it is being played, so both stored values are 3 before the key is pressed and must
// still be 3 afterwards.
TEST_F(BrazilRegulatoryRun, BackKeyMidQuizLeadsToCategoryChoiceWithoutTouchingScores) {
    for (int k = 0; k < 3; ++k) {
        json d = app->dump();
        ASSERT_EQ(app->run("tap bt" + buttonShowing(d, shownQuestion().right)), "");
        ASSERT_EQ(app->run("tap avancarquestao"), "");
    }
    ASSERT_EQ(app->get("pontuacaotemp"), 3);
    ASSERT_EQ(app->get("pontuacaoregula"), 3);
    // Drops the lines logged so far, so that the count at the end covers the back key alone.
    app->log();
    app->run("back");
    json d = app->dump();
    std::vector<std::string> log = app->log();
    EXPECT_EQ(d["screen"], "escolheplaca");
    EXPECT_EQ(app->get("pontuacaotemp"), 3);
    EXPECT_EQ(app->get("pontuacaoregula"), 3);
    // Leaving through the back key must not bring up the second network's ad.
    EXPECT_EQ(std::count(log.begin(), log.end(), "second network: show"), 0);
}

}  // namespace
