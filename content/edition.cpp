/*
 * Turns the parsed JSON of one edition file into an Edition, or throws ContentError at the first
 * fault. parseEdition reads the parts in an order its checks depend on: screens before quizzes,
 * and quizzes before the star thresholds of the category choice. It reads through EditionReader,
 * which knows the file name and adds the path of the JSON object to each message, and leaves the
 * captions to readTexts. Clashes between editions are not looked for here; ContentLibrary does
 * that once all are parsed.
 */
#include "content/edition.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

#include "content/content_error.hpp"
#include "content/json_fields.hpp"

namespace content {

namespace {

using nlohmann::json;

// The spellings accepted for "language". They are matched exactly, and one not listed here makes
// the file fail.
constexpr std::pair<TextLanguage, std::string_view> kLanguages[] = {
    {TextLanguage::portuguese, "portuguese"}, {TextLanguage::spanish, "spanish"},
    {TextLanguage::english, "english"},       {TextLanguage::simplifiedChinese, "simplifiedChinese"},
    {TextLanguage::arabic, "arabic"},         {TextLanguage::korean, "korean"},
};

// The keys of "screens", in ScreenColumn order.
constexpr std::string_view kScreenKeys[kScreenColumns] = {"categoryChoice", "regulatory", "warning", "auxiliary",
                                                          "tourist",        "exam",       "catalogue"};

// Reads one edition.json, naming the file and the object of every fault.
class EditionReader {
public:
    // Keeps a view, not a copy, so the file name must outlive the reader.
    explicit EditionReader(std::string_view file) : file_(file) {}

    [[noreturn]] void fail(const std::string& entry, const std::string& what) const { failContent(file_, entry, what); }

    // Hands back the value it was given, so a check can be wrapped around a lookup in one
    // expression. The reference points into the document and lasts only as long as that does.
    const json& object(const json& value, const std::string& entry, const std::vector<std::string_view>& fields) const {
        if (!value.is_object()) fail(entry, "is not an object");
        requireKnownFields(value, fields, file_, entry);
        return value;
    }

    const json& member(const json& object, std::string_view field, const std::string& entry) const {
        return requiredField(object, field, file_, entry);
    }

    std::string text(const json& object, std::string_view field, const std::string& entry) const {
        return textField(object, field, file_, entry);
    }

    // A text a screen shows: empty or blank, it would show nothing.
    std::string shown(const json& object, std::string_view field, const std::string& entry) const {
        return shownTextField(object, field, file_, entry);
    }

    // A name the app builds class, screen or key names from: lower-case letters and digits.
    std::string name(const json& object, std::string_view field, const std::string& entry, bool mayBeEmpty) const {
        std::string s = text(object, field, entry);
        if (s.empty() && !mayBeEmpty) fail(entry, "field \"" + std::string(field) + "\" is empty");
        // An empty text passes the loop untouched, which is how an allowed empty name gets
        // through. "ab2" passes; "Ab2", "ab-2" and any accented letter are refused.
        for (char c : s)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
                fail(entry, "field \"" + std::string(field) + "\" is \"" + s + "\", not lower-case letters and digits");
        return s;
    }

    // A name the app requires as it is: an ASCII identifier.
    std::string identifier(const json& object, std::string_view field, const std::string& entry) const {
        std::string s = text(object, field, entry);
        // An empty text starts as not ok and nothing can turn it back, so empty texts and wrong
        // characters share one message.
        bool ok = !s.empty();
        for (char c : s)
            ok = ok && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
        if (!ok) fail(entry, "field \"" + std::string(field) + "\" is \"" + s + "\", not an ASCII name");
        return s;
    }

    // Accepts least up to the largest int32_t. The bounds are tested on the wide value, so the
    // final cast loses nothing.
    int integer(const json& object, std::string_view field, const std::string& entry, int least) const {
        const json& v = member(object, field, entry);
        if (!v.is_number_integer()) fail(entry, "field \"" + std::string(field) + "\" is not an integer");
        // Read wide first: a narrowing read would take 4294967297 for 1.
        if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t{INT32_MAX})
            fail(entry, "field \"" + std::string(field) + "\" is " + v.dump() + ", too large");
        // Values too big for int64_t were refused above. Without that, 18446744073709551615 would
        // be read as -1 and reported as too small.
        const auto n = v.get<int64_t>();
        if (n < least)
            fail(entry, "field \"" + std::string(field) + "\" is " + std::to_string(n) + ", less than " +
                            std::to_string(least));
        // The parser stores numbers without a minus sign as unsigned, which the first test covers;
        // this one covers a large value held as signed.
        if (n > INT32_MAX) fail(entry, "field \"" + std::string(field) + "\" is " + std::to_string(n) + ", too large");
        return static_cast<int>(n);
    }

    // A missing field means false, so a file names only the flags it sets. A present one must be a
    // real boolean, not 0 or 1.
    bool flag(const json& object, std::string_view field, const std::string& entry) const {
        auto it = object.find(field);
        if (it == object.end()) return false;
        if (!it->is_boolean()) fail(entry, "field \"" + std::string(field) + "\" is not true or false");
        return it->get<bool>();
    }

    // [t2, t3] with 1 < t2 < t3, and t3 at most the quiz's questions when there is a quiz.
    StarThresholds stars(const json& v, const std::string& entry, std::optional<int> questions) const {
        // The size is tested before the elements are indexed. 7.0 is a floating-point number to
        // the parser and is refused.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer())
            fail(entry, "stars must be two integers, the least scores for two and for three stars");
        // A number above the int64_t range turns negative in this read and so fails the rising
        // test below.
        const auto t2 = v[0].get<int64_t>(), t3 = v[1].get<int64_t>();
        // [2, 3] is the lowest pair that passes; [1, 5] and [5, 5] are refused.
        if (!(1 < t2 && t2 < t3 && t3 <= INT32_MAX))
            fail(entry, "stars " + v.dump() + " must rise: 1 < two stars < three stars");
        // Keeps three stars within reach: for a quiz of 20 questions [12, 20] passes and [12, 21]
        // does not. Without a question count only the rising order is checked.
        if (questions && t3 > *questions)
            fail(entry, "three stars from " + std::to_string(t3) + " is more than the quiz's " +
                            std::to_string(*questions) + " questions");
        return {static_cast<int32_t>(t2), static_cast<int32_t>(t3)};
    }

    // The fields of an object keyed by category: the category file stems.
    static std::vector<std::string_view> categoryFields() {
        // The views point at the constant names behind categoryFile, so they stay valid after the
        // return.
        std::vector<std::string_view> fields;
        for (SignCategory c : kCategories) fields.push_back(categoryFile(c));
        return fields;
    }

    // An object keyed by category file stems.
    template <typename Read>
    void byCategory(const json& value, const std::string& entry, Read read) const {
        object(value, entry, categoryFields());
        // Visits the categories in kCategories order, whatever the order in the file, and skips
        // absent ones. The callback gets a path such as "quizzes.warning" for its messages.
        for (SignCategory c : kCategories) {
            auto it = value.find(categoryFile(c));
            if (it != value.end()) read(c, *it, entry + "." + std::string(categoryFile(c)));
        }
    }

    std::array<std::string, 4> fourCaptions(const json& object, std::string_view field, const std::string& entry) const {
        const std::string path = entry + "." + std::string(field);
        // The parameter hides the member function of the same name, hence this->object.
        const json& v = this->object(member(object, field, entry), path, categoryFields());
        std::array<std::string, 4> out;
        // The captions are stored by position in kCategories, not in file order, so whoever reads
        // the array must use the same order.
        for (size_t i = 0; i < 4; ++i) out[i] = shown(v, categoryFile(kCategories[i]), path);
        return out;
    }

private:
    std::string_view file_;
};

// Each nested object is read under its full path, such as "texts.exam", because the same field
// names, "title" and "back" among them, occur in several of them.
EditionTexts readTexts(const EditionReader& r, const json& doc) {
    const std::string entry = "texts";
    const json& t = r.object(r.member(doc, "texts", "top level"), entry, {"next", "categoryChoice", "exam", "catalogue"});
    EditionTexts out;
    out.next = r.shown(t, "next", entry);

    const std::string choiceEntry = "texts.categoryChoice";
    const json& choice = r.object(r.member(t, "categoryChoice", entry), choiceEntry, {"title", "categories", "back"});
    out.categoryChoice.title = r.shown(choice, "title", choiceEntry);
    out.categoryChoice.categories = r.fourCaptions(choice, "categories", choiceEntry);
    out.categoryChoice.back = r.shown(choice, "back", choiceEntry);

    const std::string examEntry = "texts.exam";
    const json& exam =
        r.object(r.member(t, "exam", entry), examEntry, {"title", "prompt", "change", "back", "lengths"});
    out.exam.title = r.shown(exam, "title", examEntry);
    out.exam.prompt = r.shown(exam, "prompt", examEntry);
    out.exam.change = r.shown(exam, "change", examEntry);
    out.exam.back = r.shown(exam, "back", examEntry);
    // Checked by hand, since array elements have no field name for shown() to look up. The order
    // in the file is the order of the buttons.
    const json& lengths = r.member(exam, "lengths", examEntry);
    if (!lengths.is_array() || lengths.size() != 4)
        r.fail(examEntry, "\"lengths\" must be the captions of the four length buttons");
    for (size_t i = 0; i < 4; ++i) {
        const std::string caption = "length caption " + std::to_string(i + 1);
        if (!lengths[i].is_string()) r.fail(examEntry, caption + " is not a string");
        out.exam.lengths[i] = lengths[i].get<std::string>();
        // showsNothing gives the reason as text, or null when the caption can be shown; the reason
        // goes straight into the message.
        if (const char* why = showsNothing(out.exam.lengths[i])) r.fail(examEntry, caption + " is " + why);
    }

    const std::string catalogueEntry = "texts.catalogue";
    const json& catalogue =
        r.object(r.member(t, "catalogue", entry), catalogueEntry, {"title", "back", "menu", "categories"});
    out.catalogue.title = r.shown(catalogue, "title", catalogueEntry);
    out.catalogue.back = r.shown(catalogue, "back", catalogueEntry);
    out.catalogue.menu = r.shown(catalogue, "menu", catalogueEntry);
    out.catalogue.categories = r.fourCaptions(catalogue, "categories", catalogueEntry);
    return out;
}

}  // namespace

// Tourist leaves the switch for the final return, so the function gives a column on every path.
ScreenColumn quizColumn(SignCategory category) {
    switch (category) {
        case SignCategory::regulatory: return ScreenColumn::regulatoryQuiz;
        case SignCategory::warning: return ScreenColumn::warningQuiz;
        case SignCategory::auxiliary: return ScreenColumn::auxiliaryQuiz;
        case SignCategory::tourist: break;
    }
    return ScreenColumn::touristQuiz;
}

// An empty name stands for a screen the edition does not have and becomes nullopt. Otherwise the
// view points into this Edition and is valid only while that exists unchanged.
std::optional<std::string_view> Edition::screen(ScreenColumn column) const {
    const std::string& name = screens[static_cast<size_t>(column)];
    if (name.empty()) return std::nullopt;
    return name;
}

// Null when the edition has no quiz of this category. parseEdition already uses it on the
// half-built edition to find question counts.
const EditionQuiz* Edition::quiz(SignCategory category) const {
    auto it = quizzes.find(category);
    return it == quizzes.end() ? nullptr : &it->second;
}

Edition parseEdition(const json& doc, std::string_view file, std::string folder) {
    const EditionReader r(file);
    const std::string top = "top level";
    // Checks the keys of the whole document before any is read, so a misspelled optional key such
    // as "default" is not silently taken as absent.
    r.object(doc, top,
             {"code", "name", "suffix", "countryWord", "language", "default", "deviceLanguages", "flag", "screens",
              "quizzes", "exam", "results", "categoryChoiceStars", "texts"});

    Edition e;
    e.folder = std::move(folder);
    // 0 is what the store holds while no edition is chosen.
    e.code = r.integer(doc, "code", top, 1);
    e.name = r.text(doc, "name", top);
    // Only the suffix may be empty; the country word must have at least one character.
    e.suffix = r.name(doc, "suffix", top, true);
    e.countryWord = r.name(doc, "countryWord", top, false);
    const std::string language = r.text(doc, "language", top);
    bool knownLanguage = false;
    for (auto [value, spelled] : kLanguages)
        if (spelled == language) {
            e.language = value;
            knownLanguage = true;
        }
    if (!knownLanguage) r.fail(top, "unknown language \"" + language + "\"");
    e.isDefault = r.flag(doc, "default", top);

    // The array must be present but may be empty; such an edition is then never picked by device
    // language.
    const json& devices = r.member(doc, "deviceLanguages", top);
    if (!devices.is_array()) r.fail(top, "\"deviceLanguages\" is not an array");
    for (const json& d : devices) {
        // An element that is not a string takes the same path as an unknown name, and the message
        // shows it as written in JSON.
        auto value = d.is_string() ? platform::languageFromName(d.get<std::string>()) : std::nullopt;
        if (!value) r.fail("deviceLanguages", d.dump() + " is not a device language");
        e.deviceLanguages.push_back(*value);
    }

    const json& flag = r.object(r.member(doc, "flag", top), "flag", {"button", "picture", "caption", "storesBeforeHiding"});
    e.flagButton = r.identifier(flag, "button", "flag");
    e.flagPicture = r.identifier(flag, "picture", "flag");
    e.flagCaption = r.shown(flag, "caption", "flag");
    e.flagStoresFirst = r.flag(flag, "storesBeforeHiding", "flag");

    // Built from kScreenKeys, so the accepted keys and the positions used below cannot drift
    // apart.
    const std::vector<std::string_view> screenKeys(std::begin(kScreenKeys), std::end(kScreenKeys));
    const json& screens = r.object(r.member(doc, "screens", top), "screens", screenKeys);
    // i indexes both kScreenKeys and the ScreenColumn values, so their orders must agree. A
    // missing key leaves its name empty, which Edition::screen reports as no screen.
    for (size_t i = 0; i < kScreenColumns; ++i) {
        auto it = screens.find(kScreenKeys[i]);
        if (it == screens.end()) continue;
        e.screens[i] = r.identifier(screens, kScreenKeys[i], "screens");
    }
    // These three are needed whatever quizzes the edition has. The quiz screens are checked below,
    // and only for the categories that have a quiz.
    for (ScreenColumn required : {ScreenColumn::categoryChoice, ScreenColumn::exam, ScreenColumn::catalogue})
        if (!e.screen(required))
            r.fail("screens", "missing field \"" + std::string(kScreenKeys[static_cast<size_t>(required)]) + "\"");

    const json& results = r.object(r.member(doc, "results", top), "results", {"heading", "bestScoreLabel"});
    e.resultHeading = r.shown(results, "heading", "results");
    // Read before the quizzes because it is the fallback for a quiz without a label of its own.
    const std::string bestScoreLabel = r.shown(results, "bestScoreLabel", "results");

    r.byCategory(r.member(doc, "quizzes", top), "quizzes", [&](SignCategory c, const json& v, const std::string& entry) {
        r.object(v, entry, {"questions", "stars", "bestScoreLabel"});
        EditionQuiz q;
        q.questions = r.integer(v, "questions", entry, 1);
        // The question count must be read first, since it is the upper limit for the three-star
        // score.
        q.stars = r.stars(r.member(v, "stars", entry), entry, q.questions);
        // A screen may name its own label; the edition's serves the others.
        q.bestScoreLabel = v.contains("bestScoreLabel") ? r.shown(v, "bestScoreLabel", entry) : bestScoreLabel;
        // Needs e.screens filled, so the screens must be parsed before the quizzes. The message
        // can use the category's file stem because the screen keys are spelled the same way.
        if (!e.screen(quizColumn(c)))
            r.fail(entry, "the quiz has no screen: \"screens\" lacks \"" + std::string(categoryFile(c)) + "\"");
        e.quizzes[c] = std::move(q);
    });

    const json& exam = r.object(r.member(doc, "exam", top), "exam", {"quizScreenClass", "questions", "longRun"});
    e.examQuizScreenClass = r.identifier(exam, "quizScreenClass", "exam");
    e.examQuestions = r.integer(exam, "questions", "exam", 1);
    e.longRun = r.integer(exam, "longRun", "exam", 1);
    // The exam ends by its length only for the lengths the chooser offers.
    if (!examLengthEnds(e.longRun))
        r.fail("exam", "long run " + std::to_string(e.longRun) + " is not 10, 20, 50 or from 56 up");
    // Together with the check above this means an exam has at least 10 questions, 10 being the
    // shortest long run accepted. With 60 questions a long run of 56 or 60 passes and 61 does not.
    if (e.longRun > e.examQuestions)
        r.fail("exam", "long run " + std::to_string(e.longRun) + " is more than the exam's " +
                           std::to_string(e.examQuestions) + " questions");

    r.byCategory(r.member(doc, "categoryChoiceStars", top), "categoryChoiceStars",
                 [&](SignCategory c, const json& v, const std::string& entry) {
                     // Needs the quizzes parsed already. For a category without a quiz there is no
                     // question count, so its thresholds are only checked to rise.
                     const EditionQuiz* q = e.quiz(c);
                     e.categoryChoiceStars[c] =
                         r.stars(v, entry, q ? std::optional<int>(q->questions) : std::nullopt);
                 });

    e.texts = readTexts(r, doc);
    return e;
}

// 10, 20, 50 and everything from 56 up give true; 30, 55, 0 and negative lengths give false.
// parseEdition uses this to refuse a long run that would not end the exam.
bool examLengthEnds(int32_t length) { return length == 10 || length == 20 || length == 50 || length >= 56; }

}  // namespace content
