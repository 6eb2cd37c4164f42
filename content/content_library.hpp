// The editions with their question banks and catalogues, parsed once from the
// JSON files embedded in the binary. Read-only for the life of the process.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/edition.hpp"
#include "content/quiz_variant.hpp"
#include "content/sign_category.hpp"

namespace content {

// One to three capitals, "_", a number without leading zeros, at most one
// lower-case letter.
bool isSignKey(std::string_view key);

struct Question {
    std::string sign;
    std::string right;
    std::array<std::string, 3> wrong;
    bool authored = false;
};

// Questions numbered from 1; any other number has no question.
class QuestionBank {
public:
    QuestionBank() = default;
    explicit QuestionBank(std::vector<const Question*> questions);

    const Question* question(int number) const;
    int size() const { return static_cast<int>(questions_.size()); }

private:
    std::vector<const Question*> questions_;
};

struct CatalogueEntry {
    std::string op;
    std::string sign;
    std::string caption;
    std::string panel;  // regulamentacao, advertencia, auxiliar or turismo
    bool authored = false;  // the caption is ours, not received
};

struct ExamRange {
    SignCategory bank;
    int from = 0;
    int to = 0;
};

struct EditionContent {
    std::string folder;  // brazil, spain, usa, portugal, mexico, china, arabic, korea
    const Edition* edition = nullptr;  // from its edition.json
    std::map<SignCategory, std::vector<Question>> questions;
    std::map<SignCategory, QuestionBank> banks;
    std::vector<ExamRange> examRanges;
    QuestionBank exam;  // the category banks joined by examRanges
    std::vector<CatalogueEntry> catalogue;
};

// A file as embedded in the binary, path relative to content/ ("brazil/warning.json").
// A folder is an edition when it holds an edition.json.
struct EmbeddedFile {
    std::string_view path;
    std::string_view text;
};

// The content files built into the binary, as (path, text) pairs.
const std::vector<std::pair<std::string_view, std::string_view>>& embeddedFiles();

class ContentLibrary {
public:
    // Parses the files; throws ContentError naming the file, the entry and the fault.
    explicit ContentLibrary(const std::vector<EmbeddedFile>& files);
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    // Throws ContentError naming the first file that a quiz of the table or
    // an edition's catalogue needs and that was not given, or a catalogue
    // that does not hold one entry per exam sign. The files a test gives may
    // be a few; those the app starts on must be all.
    void requireEveryFile() const;

    // The files built into the binary, parsed and checked whole on first use.
    static const ContentLibrary& embedded();

    const EditionContent* edition(std::string_view folder) const;
    const QuestionBank* bank(std::string_view folder, SignCategory category) const;
    const QuestionBank* exam(std::string_view folder) const;
    const std::vector<CatalogueEntry>* catalogue(std::string_view folder) const;
    // Every catalogue entry of every edition by operation name.
    const CatalogueEntry* entryByOp(std::string_view op) const;

    // The editions in code order.
    std::span<const Edition> editions() const { return editionTable_; }
    // Null for 0 and every code without an edition.
    const Edition* editionByCode(int code) const;
    const Edition* editionByFolder(std::string_view folder) const;
    const Edition* editionForDeviceLanguage(platform::DeviceLanguage language) const;
    // The edition the menu stores when none is chosen; null when no edition file names one.
    const Edition* defaultEdition() const;

    // Every quiz, edition by edition in code order.
    std::span<const QuizVariant> quizVariants() const { return variants_; }
    const QuizVariant* categoryVariant(std::string_view folder, SignCategory category) const;
    const QuizVariant* examVariant(std::string_view folder) const;
    const QuizVariant* examVariantByCode(int code) const;
    // The category-choice star rows of every edition.
    std::span<const StarRow> starRows() const { return starRows_; }

private:
    void readEditionFiles(const std::vector<EmbeddedFile>& files);
    void checkNamesAcrossEditions() const;

    std::vector<Edition> editionTable_;
    std::vector<QuizVariant> variants_;
    std::vector<StarRow> starRows_;
    std::map<std::string, EditionContent, std::less<>> editions_;
    std::map<std::string, const CatalogueEntry*, std::less<>> byOp_;
    std::set<std::string, std::less<>> files_;  // paths given, as "brazil/warning.json"
};

}  // namespace content
