// Build-time checks of the drawings against the content, and the sounds.
//
//   signquiz_assets <content folder> <output folder> <art folder> [<artwork folder>]
//
// Fails unless every sign key of the content files has its drawing under
// art/signs and every drawing its key, and every edition's flag (as its
// edition.json names it) its drawing under art/flags and every flag drawing
// its edition; signquiz_draw rasterises the drawings. Then writes the sounds
// and copies every file of the artwork folder over its built namesake, so real
// artwork wins as soon as it is dropped in.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/asset_keys.hpp"
#include "tools/sign_drawing.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "signquiz_assets";
constexpr double kPi = std::numbers::pi;

// An output file that could not be written.
struct WriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------------------
// Sounds: 22050 Hz mono 16-bit PCM.

constexpr int kRate = 22050;

void writeWav(const fs::path& file, const std::vector<double>& samples) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::vector<char> bytes;
    auto put = [&bytes](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto tag = [&bytes](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    put(36 + dataSize, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataSize, 4);
    for (double s : samples) {
        auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
        put(static_cast<std::uint16_t>(v), 2);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw WriteError(file.string() + ": cannot be written");
}

void normalise(std::vector<double>& samples, double peak) {
    double top = 0;
    for (double s : samples) top = std::max(top, std::abs(s));
    if (top > 0)
        for (double& s : samples) s *= peak / top;
}

// A bell-like tone added into out from sample start, wrapping at the end when wrap is set.
void addTone(std::vector<double>& out, size_t start, double freq, double amp, double decay, double length, bool wrap) {
    const auto n = static_cast<size_t>(length * kRate);
    const double attack = 0.008, release = 0.05;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / attack) * std::exp(-t / decay);
        if (t > length - release) env *= (length - t) / release;  // ends at exactly zero
        double phase = 2 * kPi * freq * t;
        double v = amp * env * (std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.06 * std::sin(3 * phase));
        size_t at = start + i;
        if (wrap) at %= out.size();
        if (at < out.size()) out[at] += v;
    }
}

std::vector<double> chimeSound() {
    std::vector<double> s(static_cast<size_t>(0.4 * kRate), 0.0);
    addTone(s, 0, 659.25, 1.0, 0.10, 0.4, false);                                   // E5
    addTone(s, static_cast<size_t>(0.11 * kRate), 987.77, 1.0, 0.12, 0.29, false);  // B5
    normalise(s, 0.6);
    return s;
}

std::vector<double> buzzSound() {
    std::vector<double> s(static_cast<size_t>(0.4 * kRate), 0.0);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / 0.01) * std::min(1.0, (0.4 - t) / 0.08);
        double v = 0;
        // A band-limited square wave, two slightly apart for a rough edge.
        for (int k = 1; k <= 11; k += 2)
            v += (std::sin(2 * kPi * 98 * k * t) + 0.7 * std::sin(2 * kPi * 103 * k * t)) / k;
        s[i] = env * v;
    }
    normalise(s, 0.5);
    return s;
}

// Four bars of a slow arpeggio (C, Am, F, G); every note's tail wraps round to
// the start, so the last sample leads into the first without a seam.
std::vector<double> musicLoop() {
    const double seconds = 8;
    std::vector<double> s(static_cast<size_t>(seconds * kRate), 0.0);
    auto freq = [](int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); };
    const int chords[4][6] = {
        {48, 60, 64, 67, 72, 76}, {45, 57, 60, 64, 69, 72}, {41, 57, 60, 65, 69, 72}, {43, 55, 59, 62, 67, 71}};
    const int pattern[8] = {1, 2, 3, 4, 5, 4, 3, 2};
    const double beat = 0.25;
    for (int bar = 0; bar < 4; ++bar) {
        const double barStart = bar * 2.0;
        addTone(s, static_cast<size_t>(barStart * kRate), freq(chords[bar][0]), 0.55, 0.9, 2.0, true);
        for (int i = 0; i < 8; ++i)
            addTone(s, static_cast<size_t>((barStart + i * beat) * kRate), freq(chords[bar][pattern[i]]),
                    i == 0 ? 0.42 : 0.32, 0.35, 1.4, true);
    }
    normalise(s, 0.45);
    return s;
}

// ---------------------------------------------------------------------------

bool isInside(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(path, ec);
    fs::path f = fs::weakly_canonical(folder, ec);
    if (f.filename().empty()) f = f.parent_path();  // a trailing separator
    return std::mismatch(f.begin(), f.end(), p.begin(), p.end()).first == f.end();
}

int copyArtwork(const fs::path& artwork, const fs::path& out) {
    std::error_code ec;
    if (artwork.empty() || !fs::is_directory(artwork, ec)) return 0;
    int copied = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(artwork)) {
        if (!entry.is_regular_file()) continue;
        fs::path target = out / fs::relative(entry.path(), artwork);
        fs::create_directories(target.parent_path(), ec);
        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, ec);
        if (ec) throw WriteError(target.string() + ": cannot copy artwork over it: " + ec.message());
        ++copied;
    }
    return copied;
}

// Pictures of names the content no longer gives would otherwise be packaged on.
void removeStalePictures(const tools::NamesByEdition& named, const fs::path& dir) {
    std::set<std::string> wanted;
    for (const auto& [edition, names] : named)
        for (const auto& [name, source] : names) wanted.insert(name + ".png");
    std::error_code ec;
    std::vector<fs::path> stale;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec))
        if (!wanted.contains(entry.path().filename().string())) stale.push_back(entry.path());
    for (const fs::path& file : stale) fs::remove_all(file, ec);
}

// How far one folder of drawings covers the names the content gives.
tools::DrawingCoverage coverage(const tools::NamesByEdition& named, const fs::path& drawings) {
    std::vector<std::string> drawn;
    std::error_code ec;
    if (fs::is_directory(drawings, ec)) drawn = tools::drawnKeys(drawings);
    return tools::coverDrawings(named, drawn);
}

// Reports each drawing no content gives a name for and each name without its
// drawing; false when there is any.
bool reportCoverage(const tools::DrawingCoverage& coverage, const char* what, const char* namer,
                    const fs::path& drawings, const fs::path& contentDir) {
    for (const std::string& key : coverage.orphans)
        std::fprintf(stderr, "%s: %s: no %s names the %s %s\n", kProgram,
                     (drawings / (key + ".svg")).string().c_str(), namer, what, key.c_str());
    bool complete = coverage.orphans.empty();
    for (const auto& [edition, keys] : coverage.undrawn)
        for (const auto& [key, source] : keys) {
            std::fprintf(stderr, "%s: %s: the %s %s has no drawing: %s is missing\n", kProgram,
                         (contentDir / source).string().c_str(), what, key.c_str(),
                         (drawings / (key + ".svg")).string().c_str());
            complete = false;
        }
    return complete;
}

int run(const fs::path& contentDir, const fs::path& out, const fs::path& art, const fs::path& artwork) {
    if (isInside(out, contentDir) || (!artwork.empty() && isInside(out, artwork))) {
        std::fprintf(stderr, "%s: %s: the output folder must lie outside the content and artwork folders\n", kProgram,
                     out.string().c_str());
        return 2;
    }

    tools::SignKeyScan scan;
    tools::NamesByEdition flags;
    try {
        flags = tools::checkContentFolder(contentDir);
        scan = tools::collectSignKeys(contentDir);
    } catch (const tools::AssetContentError& e) {
        std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
        return 1;
    }
    for (const std::string& note : scan.notes) std::printf("%s: note: %s\n", kProgram, note.c_str());

    const tools::DrawingCoverage signs = coverage(scan.keysByEdition, art / "signs");
    for (const auto& [edition, keys] : signs.undrawn)
        std::printf("%s: %s: %zu of %zu keys without a drawing\n", kProgram, edition.c_str(), keys.size(),
                    scan.keysByEdition.at(edition).size());
    // Both are reported before the build stops, so one run lists every drawing to add.
    const bool signsDrawn = reportCoverage(signs, "sign key", "content file", art / "signs", contentDir);
    const bool flagsDrawn =
        reportCoverage(coverage(flags, art / "flags"), "flag", "edition file", art / "flags", contentDir);
    if (!signsDrawn || !flagsDrawn) return 1;
    removeStalePictures(scan.keysByEdition, out / "signs");
    removeStalePictures(flags, out / "flags");

    writeWav(out / "sounds" / "certo.wav", chimeSound());
    writeWav(out / "sounds" / "errado.wav", buzzSound());
    writeWav(out / "sounds" / "musica.wav", musicLoop());

    int copied = copyArtwork(artwork, out);
    std::printf("%s: %zu sign keys and %zu flags drawn; 3 sounds; %d artwork files copied over\n", kProgram,
                scan.signs.size(), flags.size(), copied);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: %s <content folder> <output folder> <art folder> [<artwork folder>]\n", kProgram);
        return 2;
    }
    try {
        return run(argv[1], argv[2], argv[3], argc == 5 ? fs::path(argv[4]) : fs::path());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
        return 1;
    }
}
