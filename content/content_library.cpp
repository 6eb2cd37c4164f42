/*
 * Turns the content files' JSON texts into checked questions, catalogue entries and exam ranges,
 * and throws ContentError at the first fault. The constructor works in passes: edition files
 * first, as the other files need their folder's edition, then the banks and catalogues, then the
 * exams joined from the banks, and last an index of catalogue entries by operation name. Banks,
 * index and lookups hand out pointers into the library's own containers, so these must stay
 * unchanged once filled. Whether the set of files is complete is a separate question, answered by
 * requireEveryFile, which embedded() runs before it returns the library.
 */
#include "content/content_library.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <stdexcept>

#include "content/content_error.hpp"
#include "content/json_fields.hpp"

namespace content {

const std::vector<std::pair<std::string_view, std::string_view>>& embeddedFiles();

namespace {

using nlohmann::json;

// Read in both directions, by categoryFile and by categoryFromFile. The words serve as file stems,
// as "bank" values in an exam file and as category keys in an edition file, so changing one
// changes all three formats.
constexpr std::pair<SignCategory, std::string_view> kCategoryFiles[] = {
    {SignCategory::regulatory, "regulatory"},
    {SignCategory::warning, "warning"},
    {SignCategory::auxiliary, "auxiliary"},
    {SignCategory::tourist, "tourist"},
};

// Each edition folder's own file: its codes, names, screens, thresholds and texts.
constexpr std::string_view kEditionStem = "edition";

// The accepted values of a catalogue entry's "panel". The match is exact: "Turismo" with a capital
// is refused.
const std::set<std::string_view> kPanels = {"regulamentacao", "advertencia", "auxiliar", "turismo"};

// Indexes count from 0, messages from 1: index 0 becomes "entry 1".
std::string entryName(size_t index) { return "entry " + std::to_string(index + 1); }

// Requires an integer that fits an int. The parser stores 3.0 as a floating-point number, so it is
// refused here although its value is whole.
int number(const json& object, const char* field, std::string_view file, const std::string& entry) {
    const json& v = requiredField(object, field, file, entry);
    if (!v.is_number_integer()) failContent(file, entry, std::string("field \"") + field + "\" is not an integer");
    // Read wide first: a narrowing read would take 4294967297 for 1.
    const bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t{INT_MAX}
                                             : v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
    if (!fits) failContent(file, entry, std::string("field \"") + field + "\" is " + v.dump() + ", out of range");
    return v.get<int>();
}

// A missing field means false. A present one must be a real boolean, so 0, null and the text
// "true" are refused.
bool authored(const json& object, std::string_view file, const std::string& entry) {
    auto it = object.find("authored");
    if (it == object.end()) return false;
    if (!it->is_boolean()) failContent(file, entry, "\"authored\" is not true or false");
    return it->get<bool>();
}

// Tests only the form of the key, not whether a sign with that key exists.
std::string signKey(const json& object, std::string_view file, const std::string& entry) {
    std::string key = textField(object, "sign", file, entry);
    if (!isSignKey(key)) failContent(file, entry, "\"" + key + "\" is not a sign key");
    return key;
}

// The parser keeps the last of two equal keys in one object without a word;
// a file that says a thing twice is refused instead.
json parseStrictly(std::string_view file, std::string_view text) {
    // A stack with one set per open object, so equal keys clash only inside the same object: {"a":
    // {"a": 1}} passes, {"a": 1, "a": 2} does not.
    std::vector<std::set<std::string>> open;  // the keys of each object being read
    // Serves only to name the entry in the message about a repeated key.
    size_t entriesRead = 0;                   // top-level entries read so far
    auto check = [&](int depth, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start: open.emplace_back(); break;
            case json::parse_event_t::key:
                // The parser reports each key as it reads it, before the finished object hides the
                // repeat. A failed insert means the key was already in this object's set.
                if (!open.empty() && !open.back().insert(parsed.get<std::string>()).second)
                    failContent(file, entryName(entriesRead), "key \"" + parsed.get<std::string>() + "\" appears twice");
                break;
            // Closing an object drops its key set, so the next keys are checked against the
            // enclosing object again.
            case json::parse_event_t::object_end:
                if (!open.empty()) open.pop_back();
                // Depth 1 is a direct child of the top-level value. An object counts only once it
                // closes, so a repeated key inside the first one is still reported as "entry 1".
                if (depth == 1) ++entriesRead;
                break;
            // Plain values and arrays at depth 1 count as well, which keeps the numbering right
            // when the elements are of mixed kinds.
            case json::parse_event_t::array_end:
            case json::parse_event_t::value:
                if (depth == 1) ++entriesRead;
                break;
            default: break;
        }
        // True keeps the parsed value; false would make the parser discard it.
        return true;
    };
    // Only the parser's own syntax errors are converted below. A ContentError thrown inside the
    // callback is not a json::parse_error, so it passes through with its entry name intact.
    try {
        return json::parse(text, check);
    } catch (const json::parse_error& e) {
        failContent(file, "JSON", e.what());
    }
}

// Lets the parsers loop over the result directly. An empty array passes and gives an empty list.
const json& array(const json& doc, std::string_view file) {
    if (!doc.is_array()) failContent(file, "top level", "is not an array");
    return doc;
}

// Reads the questions of one category. File order matters: QuestionBank finds question n at index
// n - 1, so "n" must match the position.
std::vector<Question> parseBank(const json& doc, std::string_view file) {
    static const std::vector<std::string_view> kFields = {"n", "sign", "right", "wrong", "authored"};
    std::vector<Question> questions;
    for (const json& item : array(doc, file)) {
        // Every accepted item is stored and every fault throws, so the number of stored questions
        // is also the index of the current item.
        std::string entry = entryName(questions.size());
        if (!item.is_object()) failContent(file, entry, "is not an object");
        int n = number(item, "n", file, entry);
        // With two questions stored, the next must say 3. This catches gaps, repeats and swapped
        // questions.
        if (n != static_cast<int>(questions.size()) + 1)
            failContent(file, entry, "\"n\" is " + std::to_string(n) + ", expected " + std::to_string(questions.size() + 1));
        // Now that the number is known to be right, later messages use it in place of the
        // position.
        entry = "question " + std::to_string(n);
        requireKnownFields(item, kFields, file, entry);
        Question q;
        q.sign = signKey(item, file, entry);
        q.right = textField(item, "right", file, entry);
        requireShown(q.right, file, entry, "the right answer");
        auto wrong = item.find("wrong");
        // The missing case is tested first because the iterator may not be dereferenced then.
        // Exactly three are needed, as the loop fills the three slots of Question::wrong.
        if (wrong == item.end() || !wrong->is_array() || wrong->size() != 3)
            failContent(file, entry, "\"wrong\" must be an array of three texts");
        for (size_t i = 0; i < 3; ++i) {
            if (!(*wrong)[i].is_string()) failContent(file, entry, "wrong answer " + std::to_string(i + 1) + " is not a string");
            q.wrong[i] = (*wrong)[i].get<std::string>();
            requireShown(q.wrong[i], file, entry, "wrong answer " + std::to_string(i + 1));
            // Both buttons would be marked alike, so a learner could not be right.
            if (q.wrong[i] == q.right)
                failContent(file, entry, "wrong answer " + std::to_string(i + 1) + " is the right answer \"" + q.right + "\"");
        }
        q.authored = authored(item, file, entry);
        questions.push_back(std::move(q));
    }
    return questions;
}

// Refuses an operation name used twice in this file. Clashes between editions show up only in the
// constructor, once all catalogues are read.
std::vector<CatalogueEntry> parseCatalogue(const json& doc, std::string_view file) {
    static const std::vector<std::string_view> kFields = {"op", "sign", "caption", "panel", "authored"};
    std::vector<CatalogueEntry> entries;
    std::set<std::string> ops;
    for (const json& item : array(doc, file)) {
        std::string entry = entryName(entries.size());
        if (!item.is_object()) failContent(file, entry, "is not an object");
        CatalogueEntry e;
        e.op = textField(item, "op", file, entry);
        // From here on messages carry the operation name too, in the form: entry 2 ("name").
        entry += " (\"" + e.op + "\")";
        requireKnownFields(item, kFields, file, entry);
        e.sign = signKey(item, file, entry);
        e.caption = shownTextField(item, "caption", file, entry);
        e.panel = textField(item, "panel", file, entry);
        e.authored = authored(item, file, entry);
        if (!kPanels.contains(e.panel)) failContent(file, entry, "unknown panel \"" + e.panel + "\"");
        // The set takes its own copy of the name, so moving e into the list afterwards does not
        // disturb it.
        if (!ops.insert(e.op).second) failContent(file, entry, "operation \"" + e.op + "\" appears twice");
        entries.push_back(std::move(e));
    }
    return entries;
}

// Reads the ranges that make up the exam, inclusive at both ends and kept in file order. The upper
// end is not compared with the bank here, because the bank's file may not have been read yet.
std::vector<ExamRange> parseExam(const json& doc, std::string_view file) {
    static const std::vector<std::string_view> kFields = {"bank", "from", "to"};
    std::vector<ExamRange> ranges;
    for (const json& item : array(doc, file)) {
        std::string entry = entryName(ranges.size());
        if (!item.is_object()) failContent(file, entry, "is not an object");
        requireKnownFields(item, kFields, file, entry);
        std::string bank = textField(item, "bank", file, entry);
        auto category = categoryFromFile(bank);
        if (!category) failContent(file, entry, "unknown bank \"" + bank + "\"");
        // Braced initialisers run from left to right, so a fault in "from" is reported before one
        // in "to".
        ExamRange r{*category, number(item, "from", file, entry), number(item, "to", file, entry)};
        // 5 to 5 is a range of one question; 5 to 4 is refused. The lower bound of 1 matches the
        // numbering of QuestionBank.
        if (r.from < 1 || r.to < r.from) failContent(file, entry, "range " + std::to_string(r.from) + " to " + std::to_string(r.to) + " is empty or starts below 1");
        ranges.push_back(r);
    }
    return ranges;
}

// The result points at the elements of the given vector. That vector must outlive the result and
// must not grow or be reassigned while it is in use.
std::vector<const Question*> pointers(const std::vector<Question>& questions) {
    std::vector<const Question*> out;
    out.reserve(questions.size());
    for (const Question& q : questions) out.push_back(&q);
    return out;
}

}  // namespace

std::string_view categoryFile(SignCategory category) {
    for (auto [c, name] : kCategoryFiles)
        if (c == category) return name;
    // Reached only by a value that the table does not list.
    return {};
}

// Gives nothing for other stems, including "catalogue" and "exam", which the constructor then
// tries in turn.
std::optional<SignCategory> categoryFromFile(std::string_view stem) {
    for (auto [c, name] : kCategoryFiles)
        if (name == stem) return c;
    return std::nullopt;
}

// Moves i once through the key, part by part. "A_5" and "ABC_12b" pass; "ABCD_1", "A_05", "A_" and
// "A_1bc" fail.
bool isSignKey(std::string_view key) {
    size_t i = 0;
    while (i < key.size() && key[i] >= 'A' && key[i] <= 'Z') ++i;
    // i is now the number of capitals. The size test comes before key[i] is read, so a key of
    // capitals alone ends here.
    if (i < 1 || i > 3 || i >= key.size() || key[i] != '_') return false;
    // Steps over the underscore and remembers where the digits begin, so that i == digits below
    // means there are none.
    size_t digits = ++i;
    while (i < key.size() && key[i] >= '0' && key[i] <= '9') ++i;
    // The first digit is read only when there is one. Refusing a leading zero keeps one spelling
    // per number and rules out 0 itself.
    if (i == digits || key[digits] == '0') return false;
    if (i < key.size() && key[i] >= 'a' && key[i] <= 'z') ++i;
    // Anything left after the optional letter makes the key invalid.
    return i == key.size();
}

// Holds pointers only; the questions stay in the questions map of their EditionContent.
QuestionBank::QuestionBank(std::vector<const Question*> questions) : questions_(std::move(questions)) {}

// The range test comes before the cast, since 0 or a negative number would otherwise become a huge
// index. Question 1 is at index 0.
const Question* QuestionBank::question(int number) const {
    if (number < 1 || number > size()) return nullptr;
    return questions_[static_cast<size_t>(number - 1)];
}

ContentLibrary::ContentLibrary(const std::vector<EmbeddedFile>& files) {
    // Must run first: the loop below recognises an edition by the entry this makes in editions_,
    // and the size checks further down need the variants it derives.
    readEditionFiles(files);
    for (const EmbeddedFile& f : files) {
        // Splits at the first slash: "brazil/warning.json" gives the folder "brazil" and the stem
        // "warning". A deeper path keeps its second slash in the stem and ends as an unknown
        // content file.
        auto slash = f.path.find('/');
        if (slash == std::string_view::npos) failContent(f.path, "path", "is not <edition>/<file>.json");
        std::string folder(f.path.substr(0, slash));
        std::string_view name = f.path.substr(slash + 1);
        if (!editionByFolder(folder))
            failContent(folder + "/" + std::string(kEditionStem) + ".json", "file",
                        "is missing, so content/" + std::string(f.path) + " belongs to no edition");
        if (!name.ends_with(".json")) failContent(f.path, "path", "is not a .json file");
        // 5 is the length of ".json".
        std::string_view stem = name.substr(0, name.size() - 5);
        // Already parsed by readEditionFiles.
        if (stem == kEditionStem) continue;

        json doc = parseStrictly(f.path, f.text);
        // Recorded even when the file holds an empty array, so that an empty exam file can later
        // be told from an absent one.
        files_.emplace(f.path);
        // The folder passed the check above, so this finds the existing entry and does not add one
        // without an edition.
        EditionContent& edition = editions_[folder];
        edition.folder = folder;
        if (auto category = categoryFromFile(stem)) {
            edition.questions[*category] = parseBank(doc, f.path);
        } else if (stem == "catalogue") {
            edition.catalogue = parseCatalogue(doc, f.path);
        } else if (stem == "exam") {
            edition.examRanges = parseExam(doc, f.path);
        } else {
            failContent(f.path, "path", "unknown content file");
        }
    }

    // A pass of its own, because an exam file may come before the banks it names. From here on the
    // question vectors must not change, as the banks store addresses of their elements.
    for (auto& [folder, edition] : editions_) {
        for (auto& [category, questions] : edition.questions) {
            const QuizVariant* variant = categoryVariant(folder, category);
            std::string file = folder + "/" + std::string(categoryFile(category)) + ".json";
            if (!variant) failContent(file, "file", "this edition has no such quiz");
            // Too many questions are refused as well as too few.
            if (static_cast<int>(questions.size()) != variant->bankSize)
                failContent(file, "file", "holds " + std::to_string(questions.size()) + " questions, the quiz has " +
                                       std::to_string(variant->bankSize));
            edition.banks[category] = QuestionBank(pointers(questions));
        }
        // The exam numbers its questions straight through the ranges. Regulatory 1 to 3 followed
        // by warning 2 to 2 makes four, and exam question 4 is question 2 of the warning bank.
        std::vector<const Question*> joined;
        std::string examFile = folder + "/exam.json";
        for (size_t i = 0; i < edition.examRanges.size(); ++i) {
            const ExamRange& r = edition.examRanges[i];
            auto bank = edition.banks.find(r.bank);
            if (bank == edition.banks.end())
                failContent(examFile, entryName(i),
                     "its bank content/" + folder + "/" + std::string(categoryFile(r.bank)) + ".json is missing");
            // With parseExam's check that "from" is at least 1, this keeps every n below inside
            // the bank, so no null pointer enters the exam.
            if (r.to > bank->second.size())
                failContent(examFile, entryName(i), "runs to " + std::to_string(r.to) + ", the bank holds " + std::to_string(bank->second.size()));
            for (int n = r.from; n <= r.to; ++n) joined.push_back(bank->second.question(n));
        }
        // An exam file that joins nothing would give an exam of blank questions.
        if (files_.contains(examFile)) {
            const QuizVariant* exam = examVariant(folder);
            if (exam && static_cast<int>(joined.size()) != exam->bankSize)
                failContent(examFile, "file", "joins " + std::to_string(joined.size()) + " questions, the exam has " +
                                           std::to_string(exam->bankSize));
        }
        // Without an exam file this is an empty bank; exam() then returns null because there are
        // no ranges.
        edition.exam = QuestionBank(std::move(joined));
    }

    // Runs once all catalogues are final, since the index stores addresses of their entries.
    for (const auto& [folder, edition] : editions_) {
        for (const CatalogueEntry& e : edition.catalogue) {
            // On a clash emplace leaves the first entry in place, so it->second still points at
            // the earlier user of the name.
            auto [it, inserted] = byOp_.emplace(e.op, &e);
            if (!inserted) {
                std::string other;
                // The index does not record an entry's edition, so the owner is found by comparing
                // addresses.
                for (const auto& [f2, ed2] : editions_)
                    for (const CatalogueEntry& e2 : ed2.catalogue)
                        if (&e2 == it->second) other = f2;
                failContent(folder + "/catalogue.json", "\"" + e.op + "\"",
                     "operation name also used by content/" + other + "/catalogue.json");
            }
        }
    }
}

// Goes by the quiz table, not by the files given: each category quiz needs its bank, and each exam
// needs both its exam file and its catalogue.
void ContentLibrary::requireEveryFile() const {
    for (const QuizVariant& v : quizVariants()) {
        const std::string folder(v.folder);
        // The category is dereferenced only for a quiz that is not an exam.
        const std::string file =
            folder + "/" + (v.isExam() ? "exam" : std::string(categoryFile(*v.category))) + ".json";
        if (!files_.contains(file))
            failContent(file, "file", "is missing; the quiz " + std::string(v.quizScreen) + " needs it");
        if (!v.isExam()) continue;
        // The catalogue shows every sign the exam asks.
        const std::string catalogueFile = folder + "/catalogue.json";
        if (!files_.contains(catalogueFile)) failContent(catalogueFile, "file", "is missing");
        // edition() cannot be null here: a path enters files_ only after its folder was found to
        // have an edition.
        const size_t entries = edition(folder)->catalogue.size();
        if (static_cast<int>(entries) != v.bankSize)
            failContent(
                catalogueFile, "file",
                "holds " + std::to_string(entries) + " entries, the exam has " + std::to_string(v.bankSize) + " signs");
    }
}

// Parses all edition files, sorts them, checks them against each other and only then derives
// quizzes and star rows. Sorting or adding after that would leave the stored pointers to editions
// wrong.
void ContentLibrary::readEditionFiles(const std::vector<EmbeddedFile>& files) {
    for (const EmbeddedFile& f : files) {
        auto slash = f.path.find('/');
        // A path without a slash is passed over here; the constructor's own loop reports it.
        if (slash == std::string_view::npos || f.path.substr(slash + 1) != std::string(kEditionStem) + ".json") continue;
        editionTable_.push_back(parseEdition(parseStrictly(f.path, f.text), f.path, std::string(f.path.substr(0, slash))));
    }
    // Gives editions() and the derived tables their code order. Editions with equal codes survive
    // the sort and are refused by the check that follows.
    std::stable_sort(editionTable_.begin(), editionTable_.end(),
                     [](const Edition& a, const Edition& b) { return a.code < b.code; });
    checkNamesAcrossEditions();
    // The table does not change from here on, so rows may point into it.
    for (const Edition& e : editionTable_) {
        EditionContent& content = editions_[e.folder];
        content.folder = e.folder;
        content.edition = &e;
        for (QuizVariant& v : deriveQuizVariants(e)) variants_.push_back(std::move(v));
        for (StarRow& r : deriveStarRows(e)) starRows_.push_back(std::move(r));
    }
}

// Two editions may share nothing the app looks up by name or code.
void ContentLibrary::checkNamesAcrossEditions() const {
    // The kind of value is part of the key, so a screen and a flag button may share a name while
    // two screens may not. This holds within one edition too: one name under two "screens" keys is
    // refused.
    std::map<std::string, const Edition*> seen;
    auto claim = [&](const Edition& e, const std::string& entry, const std::string& what, const std::string& value) {
        auto [it, inserted] = seen.emplace(what + " " + value, &e);
        if (!inserted)
            failContent(e.folder + "/edition.json", entry,
                 what + " " + value + " also used by content/" + it->second->folder + "/edition.json");
    };
    // At most one edition may be the default. Having none passes, and defaultEdition() then
    // returns null.
    const Edition* byDefault = nullptr;
    for (const Edition& e : editionTable_) {
        claim(e, "top level", "code", std::to_string(e.code));
        // The empty suffix is claimed like any other, so only one edition can go without one.
        claim(e, "top level", "suffix", "\"" + e.suffix + "\"");
        claim(e, "top level", "country word", "\"" + e.countryWord + "\"");
        claim(e, "flag", "flag button", "\"" + e.flagButton + "\"");
        claim(e, "flag", "flag picture", "\"" + e.flagPicture + "\"");
        for (const std::string& screen : e.screens)
            if (!screen.empty()) claim(e, "screens", "screen", "\"" + screen + "\"");
        claim(e, "exam", "class", "\"" + e.examQuizScreenClass + "\"");
        // One owner per language means that editionForDeviceLanguage has at most one match,
        // whatever the order of the table.
        for (platform::DeviceLanguage d : e.deviceLanguages)
            claim(e, "deviceLanguages", "device language", std::string(platform::languageName(d)));
        if (e.isDefault) {
            if (byDefault)
                failContent(e.folder + "/edition.json", "top level",
                     "\"default\" is also set by content/" + byDefault->folder + "/edition.json");
            byDefault = &e;
        }
    }
}

const ContentLibrary& ContentLibrary::embedded() {
    // Built on the first call and shared by later ones; the language makes this initialisation run
    // once even with several threads. If it throws, the next call tries again.
    static const ContentLibrary library([] {
        std::vector<EmbeddedFile> files;
        for (auto [path, text] : embeddedFiles()) files.push_back({path, text});
        return files;
    }());
    // A static so that the check runs once. If it throws, the variable stays uninitialised and the
    // next call checks again, so an incomplete library is not returned.
    static const bool whole = (library.requireEveryFile(), true);
    (void)whole;
    return library;
}

// The map compares with std::less<>, so the view is looked up without building a string.
const EditionContent* ContentLibrary::edition(std::string_view folder) const {
    auto it = editions_.find(folder);
    return it == editions_.end() ? nullptr : &it->second;
}

// Null both for an unknown folder and for an edition without a bank of this category.
const QuestionBank* ContentLibrary::bank(std::string_view folder, SignCategory category) const {
    const EditionContent* e = edition(folder);
    if (!e) return nullptr;
    auto it = e->banks.find(category);
    return it == e->banks.end() ? nullptr : &it->second;
}

// Goes by the ranges: an edition without them gives null, not an empty bank.
const QuestionBank* ContentLibrary::exam(std::string_view folder) const {
    const EditionContent* e = edition(folder);
    return e && !e->examRanges.empty() ? &e->exam : nullptr;
}

// An empty catalogue counts as none, so a caller that gets a pointer has at least one entry.
const std::vector<CatalogueEntry>* ContentLibrary::catalogue(std::string_view folder) const {
    const EditionContent* e = edition(folder);
    return e && !e->catalogue.empty() ? &e->catalogue : nullptr;
}

const CatalogueEntry* ContentLibrary::entryByOp(std::string_view op) const {
    auto it = byOp_.find(op);
    return it == byOp_.end() ? nullptr : it->second;
}

// checkNamesAcrossEditions refuses equal codes, so the first match is the only one.
const Edition* ContentLibrary::editionByCode(int code) const {
    for (const Edition& e : editionTable_)
        if (e.code == code) return &e;
    return nullptr;
}

// The constructor relies on the null result to refuse files whose folder has no edition.file.
const Edition* ContentLibrary::editionByFolder(std::string_view folder) const {
    const EditionContent* e = edition(folder);
    return e ? e->edition : nullptr;
}

const Edition* ContentLibrary::editionForDeviceLanguage(platform::DeviceLanguage language) const {
    for (const Edition& e : editionTable_)
        if (std::find(e.deviceLanguages.begin(), e.deviceLanguages.end(), language) != e.deviceLanguages.end())
            return &e;
    return nullptr;
}

const Edition* ContentLibrary::defaultEdition() const {
    for (const Edition& e : editionTable_)
        if (e.isDefault) return &e;
    return nullptr;
}

// An optional category without a value equals no category, so such a variant is passed over.
const QuizVariant* ContentLibrary::categoryVariant(std::string_view folder, SignCategory category) const {
    for (const QuizVariant& v : variants_)
        if (v.folder == folder && v.category == category) return &v;
    return nullptr;
}

const QuizVariant* ContentLibrary::examVariant(std::string_view folder) const {
    for (const QuizVariant& v : variants_)
        if (v.folder == folder && v.isExam()) return &v;
    return nullptr;
}

// Like examVariant, but matches the code with the variant's lingua instead of the folder.
const QuizVariant* ContentLibrary::examVariantByCode(int code) const {
    for (const QuizVariant& v : variants_)
        if (v.lingua == code && v.isExam()) return &v;
    return nullptr;
}

}  // namespace content
