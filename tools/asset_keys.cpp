/*
 * Reads the content folder from disk, gathers the picture names its files call for, and compares
 * such names with a list of drawn ones. checkContentFolder passes the texts through the app's own
 * content library and yields flag names, while collectSignKeys parses banks and catalogues itself
 * and yields sign keys. Both give their names in the NamesByEdition shape, which lets
 * coverDrawings serve signs and flags alike. No state outlives a call, and content that is refused
 * leaves as AssetContentError.
 */
#include "tools/asset_keys.hpp"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "content/content_error.hpp"
#include "content/quiz_variant.hpp"
#include "tools/file_text.hpp"

namespace tools {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using content::SignCategory;

// The order counts: collectSignKeys visits an edition's banks in it, so a key in both the
// regulatory and the warning bank of one edition becomes regulatory.
constexpr SignCategory kCategories[] = {SignCategory::regulatory, SignCategory::warning, SignCategory::auxiliary,
                                        SignCategory::tourist};

// The match is exact, case included. An unknown panel gives nullopt rather than a throw, because
// only the caller knows the file and entry to report.
std::optional<SignCategory> categoryFromPanel(const std::string& panel) {
    if (panel == "regulamentacao") return SignCategory::regulatory;
    if (panel == "advertencia") return SignCategory::warning;
    if (panel == "auxiliar") return SignCategory::auxiliary;
    if (panel == "turismo") return SignCategory::tourist;
    return std::nullopt;
}

// As in the app's content: a folder is an edition when it holds an edition.json.
bool holdsEdition(const fs::directory_entry& dir) {
    // With the error code, an entry whose state cannot be read counts as no edition instead of
    // ending the scan with an exception.
    std::error_code ec;
    return dir.is_directory(ec) && fs::is_regular_file(dir.path() / "edition.json", ec);
}

// Being noreturn, it can close a branch of a function that must return a value, as in the catch
// block of readJson.
[[noreturn]] void fail(const fs::path& file, const std::string& entry, const std::string& what) {
    throw AssetContentError(file.string() + ": " + entry + ": " + what);
}

std::string fileText(const fs::path& file) {
    std::optional<std::string> text = readFileText(file);
    if (!text) fail(file, "file", "cannot be opened or read");
    return *text;
}

json readJson(const fs::path& file) {
    const std::string text = fileText(file);
    try {
        json doc = json::parse(text);
        // Thrown inside the try, yet it passes the handler below untouched, since that one catches
        // just json::parse_error.
        if (!doc.is_array()) fail(file, "top level", "is not an array");
        return doc;
    } catch (const json::parse_error& e) {
        fail(file, "JSON", e.what());
    }
}

// Callers check first that item is an object; otherwise the message would speak of a missing field
// and hide the real mistake.
std::string stringField(const json& item, const char* field, const fs::path& file, const std::string& entry) {
    auto it = item.find(field);
    if (it == item.end()) fail(file, entry, std::string("missing field \"") + field + "\"");
    if (!it->is_string()) fail(file, entry, std::string("field \"") + field + "\" is not a string");
    return it->get<std::string>();
}

struct Found {
    std::string key;
    SignCategory category;
};

// The keys of one bank, or of one catalogue with the category of each entry's panel.
std::vector<Found> readKeys(const fs::path& file, std::optional<SignCategory> bankCategory) {
    json doc = readJson(file);
    std::vector<Found> found;
    for (size_t i = 0; i < doc.size(); ++i) {
        const json& item = doc[i];
        // Entries are counted from 1 in messages, so doc[0] is "entry 1".
        std::string entry = "entry " + std::to_string(i + 1);
        if (!item.is_object()) fail(file, entry, "is not an object");
        std::string key = stringField(item, "sign", file, entry);
        // The key becomes a file name, so it must fit the pattern exactly.
        if (!content::isSignKey(key)) fail(file, entry, "\"" + key + "\" is not a sign key");
        SignCategory category{};
        // A bank fixes the category for all its entries, so their panel field is not even looked
        // at; a catalogue entry must have a known one.
        if (bankCategory) {
            category = *bankCategory;
        } else {
            std::string panel = stringField(item, "panel", file, entry);
            auto fromPanel = categoryFromPanel(panel);
            if (!fromPanel) fail(file, entry, "unknown panel \"" + panel + "\"");
            category = *fromPanel;
        }
        found.push_back({std::move(key), category});
    }
    return found;
}

// The category that won for a key, with the file it came from; source serves the wording of the
// notes.
struct Choice {
    SignAsset sign;
    std::string source;
};

}  // namespace

NamesByEdition checkContentFolder(const fs::path& contentDir) {
    std::error_code ec;
    if (!fs::is_directory(contentDir, ec)) throw AssetContentError(contentDir.string() + ": is not a folder");
    std::vector<std::pair<std::string, std::string>> texts;  // path as the app names it, text
    for (const fs::directory_entry& dir : fs::directory_iterator(contentDir)) {
        const std::string edition = dir.path().filename().string();
        // Every folder, as the build embeds them: one without its edition.json is refused by name.
        if (!dir.is_directory(ec)) continue;
        for (const fs::directory_entry& file : fs::directory_iterator(dir.path())) {
            if (file.path().extension() != ".json") continue;
            texts.emplace_back(edition + "/" + file.path().filename().string(), fileText(file.path()));
        }
    }
    // Directory iteration has no fixed order, so sorting by path gives the library the same
    // sequence on every machine. The list is complete before files is built from it, so its
    // strings no longer move.
    std::sort(texts.begin(), texts.end());
    std::vector<content::EmbeddedFile> files;
    for (const auto& [path, text] : texts) files.push_back({path, text});
    try {
        content::ContentLibrary library(files);
        library.requireEveryFile();
        NamesByEdition flags;
        // The source is written relative to the content folder, the same form collectSignKeys
        // uses, so a report can join either one to that folder.
        for (const content::Edition& e : library.editions())
            flags[e.folder].emplace(e.countryWord, e.folder + "/edition.json");
        return flags;
    } catch (const content::ContentError& e) {
        // Translated so that callers need to catch one type for both a refused file and an
        // unreadable one.
        throw AssetContentError(e.what());
    }
}

SignKeyScan collectSignKeys(const fs::path& contentDir) {
    std::error_code ec;
    if (!fs::is_directory(contentDir, ec)) throw AssetContentError(contentDir.string() + ": is not a folder");

    std::vector<std::string> editions;
    for (const fs::directory_entry& dir : fs::directory_iterator(contentDir)) {
        std::string name = dir.path().filename().string();
        if (holdsEdition(dir)) editions.push_back(name);
    }
    std::sort(editions.begin(), editions.end());

    SignKeyScan scan;
    std::map<std::string, Choice> chosen;
    auto take = [&](const std::string& edition, const fs::path& file, std::optional<SignCategory> bank) {
        std::string source = edition + "/" + file.filename().string();
        for (Found& f : readKeys(file, bank)) {
            // emplace keeps the first source: a key in brazil/warning.json and then in
            // brazil/catalogue.json stays with warning.json. This is recorded for each edition
            // naming the key, whichever edition decides the category.
            scan.keysByEdition[edition].emplace(f.key, source);
            auto it = chosen.find(f.key);
            // The first taker settles the category. A later one that agrees adds nothing, and one
            // that differs adds a note but changes neither the category nor the source.
            if (it == chosen.end()) {
                chosen.emplace(f.key, Choice{{f.key, f.category, edition}, source});
            } else if (it->second.sign.category != f.category) {
                scan.notes.push_back(f.key + ": " + std::string(content::categoryFile(it->second.sign.category)) +
                                     " in " + it->second.source + ", " +
                                     std::string(content::categoryFile(f.category)) + " in " + source +
                                     "; one picture serves both");
            }
        }
    };

    // All banks of all editions go before the first catalogue. With editions a and b, a key in
    // a/catalogue.json and b/warning.json is therefore a warning sign taken from b, although a
    // sorts first; a single loop over both kinds would let a's panel win.
    for (const std::string& edition : editions)
        for (SignCategory category : kCategories) {
            fs::path file = contentDir / edition / (std::string(content::categoryFile(category)) + ".json");
            // A missing bank is passed over. An edition whose files yield no key gets no entry in
            // keysByEdition at all.
            if (fs::exists(file, ec)) take(edition, file, category);
        }
    for (const std::string& edition : editions) {
        fs::path file = contentDir / edition / "catalogue.json";
        if (fs::exists(file, ec)) take(edition, file, std::nullopt);
    }

    // The map's order is what sorts signs by key; chosen is not used again, so its assets can be
    // moved out.
    for (auto& [key, choice] : chosen) scan.signs.push_back(std::move(choice.sign));
    return scan;
}

// Example: a names x and y, b names y, and y and z are drawn. Then z is an orphan, a lacks x, and
// b has an empty entry.
DrawingCoverage coverDrawings(const NamesByEdition& named, const std::vector<std::string>& drawnKeys) {
    DrawingCoverage coverage;
    // The sets drop repeated names and leave the orphans sorted.
    const std::set<std::string> drawn(drawnKeys.begin(), drawnKeys.end());
    std::set<std::string> given;
    for (const auto& [edition, keys] : named)
        for (const auto& [key, source] : keys) given.insert(key);
    for (const std::string& key : drawn)
        if (!given.contains(key)) coverage.orphans.push_back(key);
    for (const auto& [edition, keys] : named) {
        // Indexing creates the entry even when nothing is missing, which is how a fully drawn
        // edition still appears in the result.
        std::map<std::string, std::string>& undrawn = coverage.undrawn[edition];
        for (const auto& [key, source] : keys)
            if (!drawn.contains(key)) undrawn.emplace(key, source);
    }
    return coverage;
}

}  // namespace tools
