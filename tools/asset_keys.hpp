// The sign keys of the content folder as the generator finds it on disk at
// build time, and how far the drawings cover them.
#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/content_library.hpp"

namespace tools {

// A content file the generator cannot read; the message names the file and the entry.
struct AssetContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SignAsset {
    std::string key;
    content::SignCategory category;
    std::string edition;  // the folder the category was taken from
};

struct SignKeyScan {
    std::vector<SignAsset> signs;    // one per key, sorted by key
    std::vector<std::string> notes;  // keys given different categories; the first one won
    // Per edition folder, each key it names with the first file that names it ("brazil/warning.json").
    std::map<std::string, std::map<std::string, std::string>> keysByEdition;
};

// Every key of the category banks and catalogues of every edition folder
// under contentDir. A bank decides a key's category over a catalogue panel;
// among banks, editions in folder-name order and then the categories in
// their declared order. Throws AssetContentError for a file it cannot parse.
SignKeyScan collectSignKeys(const std::filesystem::path& contentDir);

// How far the sign drawings cover the content's keys.
struct DrawingCoverage {
    std::vector<std::string> orphans;  // drawn keys no content file names
    // Per edition folder, each key it names that has no drawing, with the file
    // that names it (as in SignKeyScan::keysByEdition); every edition scanned has an entry.
    std::map<std::string, std::map<std::string, std::string>> undrawn;
};

DrawingCoverage coverDrawings(const SignKeyScan& scan, const std::vector<std::string>& drawnKeys);

// Reads every <edition>/*.json under contentDir as the app reads its embedded
// copy, so a file the app would refuse at start stops the build as well.
// Throws AssetContentError with the app's message.
void checkContentFolder(const std::filesystem::path& contentDir);

}  // namespace tools
