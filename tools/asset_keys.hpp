// The sign keys and flag pictures of the content folder as the generator
// finds it on disk at build time, and how far the drawings cover them.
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

// Per edition folder, each picture name it gives with the first file that
// gives it ("brazil/warning.json").
using NamesByEdition = std::map<std::string, std::map<std::string, std::string>>;

struct SignAsset {
    std::string key;
    content::SignCategory category;
    std::string edition;  // the folder the category was taken from
};

struct SignKeyScan {
    std::vector<SignAsset> signs;    // one per key, sorted by key
    std::vector<std::string> notes;  // keys given different categories; the first one won
    NamesByEdition keysByEdition;  // each key with the first file that names it
};

// Every key of the category banks and catalogues of every edition folder
// (one holding an edition.json) under contentDir. A bank decides a key's category over a catalogue panel;
// among banks, editions in folder-name order and then the categories in
// their declared order. Throws AssetContentError for a file it cannot parse.
SignKeyScan collectSignKeys(const std::filesystem::path& contentDir);

// How far one folder of drawings covers the names the content gives its pictures.
struct DrawingCoverage {
    std::vector<std::string> orphans;  // drawn names no content file gives
    // Per edition folder, each name it gives that has no drawing, with the file
    // that gives it; every edition of named has an entry.
    NamesByEdition undrawn;
};

DrawingCoverage coverDrawings(const NamesByEdition& named, const std::vector<std::string>& drawnKeys);

// Reads every <edition>/*.json under contentDir as the app reads its embedded
// copy, so a file the app would refuse at start stops the build as well, and
// gives each edition's flag picture (the countryWord of its edition.json, the
// name the app draws its flag by). Throws AssetContentError with the app's message.
NamesByEdition checkContentFolder(const std::filesystem::path& contentDir);

}  // namespace tools
