// One country edition as its edition.json gives it: the names derived from
// it, the screens it has, its quizzes with their sizes and star thresholds,
// the texts of its result screens and the captions our layouts show.
// Everything that differs between editions is here; the code is the same
// for every edition.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "content/sign_category.hpp"
#include "platform/device_language.hpp"

namespace content {

// The language an edition's texts are written in.
enum class TextLanguage { portuguese, spanish, english, simplifiedChinese, arabic, korean };

// The screen columns of the edition table, in its order.
enum class ScreenColumn { categoryChoice, regulatoryQuiz, warningQuiz, auxiliaryQuiz, touristQuiz, exam, catalogue };
inline constexpr int kScreenColumns = 7;

// The column of a category's quiz screen.
ScreenColumn quizColumn(SignCategory category);

// The least scores for two and for three stars; one star from a score of 1.
struct StarThresholds {
    int32_t twoStars;
    int32_t threeStars;
};

// One category quiz of an edition.
struct EditionQuiz {
    int questions = 0;             // the bank size N, also the counter total
    StarThresholds stars{};        // of its result screen
    std::string bestScoreLabel;    // the result screen's label, blanks included
};

// What our layouts show, in the edition's language.
struct EditionTexts {
    std::string next;  // the next-question button
    struct {
        std::string title;
        std::array<std::string, 4> categories;  // by SignCategory order
        std::string back;
    } categoryChoice;
    struct {
        std::string title, prompt;
        std::string change;  // back to the length choice
        std::string back;    // leaves for the category choice
        std::array<std::string, 4> lengths;  // the captions of the four length buttons
    } exam;
    struct {
        std::string title, back, menu;
        std::array<std::string, 4> categories;
    } catalogue;
};

struct Edition {
    int code = 0;                  // the "lingua" value
    std::string name;              // "Brazil", for messages and tests
    std::string suffix;            // of class, screen and key names; empty for Brazil
    std::string countryWord;       // of the exam and catalogue screen names, and the flag picture
    std::string folder;            // the edition's content folder
    TextLanguage language = TextLanguage::english;
    bool isDefault = false;        // stored by the menu when no edition is chosen
    std::string flagButton;        // the menu operation that picks it
    std::string flagPicture;       // the menu field holding its flag
    std::string flagCaption;       // the country's name under its flag
    bool flagStoresFirst = false;  // its flag button stores the code before it hides the panel
    // Device languages that pick it on first start.
    std::vector<platform::DeviceLanguage> deviceLanguages;
    // Screen names by ScreenColumn; empty where the edition has no such screen.
    std::array<std::string, kScreenColumns> screens;
    std::map<SignCategory, EditionQuiz> quizzes;
    std::string examQuizScreenClass;
    int examQuestions = 0;
    int32_t longRun = 0;           // the length of the exam's fourth button
    std::string resultHeading;
    // The rows of the category-choice stars; a row may have no quiz behind it.
    std::map<SignCategory, StarThresholds> categoryChoiceStars;
    EditionTexts texts;

    std::optional<std::string_view> screen(ScreenColumn column) const;
    const EditionQuiz* quiz(SignCategory category) const;
};

// Reads one edition.json, parsed; throws ContentError naming the file, the entry and the fault.
// folder is the edition's content folder, path the file's path below content/.
Edition parseEdition(const nlohmann::json& doc, std::string_view path, std::string folder);

// Whether an exam of this length ends by its counter: 10, 20, 50 and the long runs from 56 up.
bool examLengthEnds(int32_t length);

}  // namespace content
