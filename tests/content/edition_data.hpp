// Shared access to one edition's embedded content for the edition tests.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <initializer_list>

#include "content/content_library.hpp"

namespace content::testdata {

// Reports an absent bank by throwing, because GoogleTest's fatal assertions work only in functions
// that return void. The reference points into the embedded library.
inline const QuestionBank& bankOf(std::string_view folder, SignCategory category) {
    const QuestionBank* bank = ContentLibrary::embedded().bank(folder, category);
    if (!bank) throw std::runtime_error(std::string(folder) + " " + std::string(categoryFile(category)) + " bank missing");
    return *bank;
}

inline const QuestionBank& examOf(std::string_view folder) {
    const QuestionBank* bank = ContentLibrary::embedded().exam(folder);
    if (!bank) throw std::runtime_error(std::string(folder) + " exam missing");
    return *bank;
}

// Entries come in catalogue order, which expectCatalogueGroups relies on.
inline const std::vector<CatalogueEntry>& catalogueOf(std::string_view folder) {
    const auto* entries = ContentLibrary::embedded().catalogue(folder);
    if (!entries) throw std::runtime_error(std::string(folder) + " catalogue missing");
    return *entries;
}

// The pointers lead into q and copy nothing, so q must outlive the array.
inline std::array<const std::string*, 4> cellsOf(const Question& q) {
    return {&q.right, &q.wrong[0], &q.wrong[1], &q.wrong[2]};
}

// Code points of a UTF-8 text; an invalid sequence yields U+FFFD, which no text may hold.
inline std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the sequence: 0xE3 shifted right by 4 is 0xE, so 3
        // bytes. Zero marks a byte that cannot start one.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The length is checked against the end of the text before any following byte is read. One
        // byte is then skipped, so decoding can resume at the next.
        if (len == 0 || i + len > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Drops the length bits of the lead byte, then adds 6 bits per following byte. For E3 80
        // 81 the mask is 0x0F, and the value goes from 0x3 to 0xC0 to 0x3001.
        char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// A question as given whole: right answer, then wrong answers 1 to 3 (AnswerGrid rows 0 to 3).
struct GridCase {
    SignCategory category;
    int n;
    const char* sign;
    std::array<const char*, 4> cells;
};

// A fatal failure leaves this helper only, skipping the remaining cases; the calling test goes on.
inline void expectGrids(std::string_view folder, std::initializer_list<GridCase> cases) {
    for (const GridCase& c : cases) {
        const Question* q = bankOf(folder, c.category).question(c.n);
        ASSERT_NE(q, nullptr) << c.sign;
        EXPECT_EQ(q->sign, c.sign);
        auto cells = cellsOf(*q);
        for (size_t row = 0; row < 4; ++row) EXPECT_EQ(*cells[row], c.cells[row]) << c.sign << " row " << row;
    }
}

// One exam question and the category question it must be.
struct ExamBorder {
    int examNumber;
    SignCategory category;
    int n;
    const char* sign;
};

inline void expectExamBorders(std::string_view folder, std::initializer_list<ExamBorder> borders) {
    for (const ExamBorder& b : borders) {
        const Question* q = examOf(folder).question(b.examNumber);
        ASSERT_NE(q, nullptr) << b.examNumber;
        // Compares addresses, so the exam must share the question object with the bank. Equal
        // texts are not enough.
        EXPECT_EQ(q, bankOf(folder, b.category).question(b.n)) << b.examNumber;
        EXPECT_EQ(q->sign, b.sign) << b.examNumber;
    }
}

// An operation-name group of the catalogue: prefix + 1 .. count, on one panel, in this order.
struct CatalogueGroup {
    const char* prefix;
    int count;
    const char* panel;
};

inline void expectCatalogueGroups(std::string_view folder, std::initializer_list<CatalogueGroup> groups) {
    const auto& entries = catalogueOf(folder);
    size_t total = 0;
    for (const CatalogueGroup& g : groups) total += static_cast<size_t>(g.count);
    // Must be fatal and come first, since the loop indexes entries without a bounds check.
    ASSERT_EQ(entries.size(), total);
    // Runs on across the groups while n restarts at 1. With counts 2 and 3, index 2 is number 1 of
    // the second group.
    size_t i = 0;
    for (const CatalogueGroup& g : groups)
        for (int n = 1; n <= g.count; ++n, ++i) {
            EXPECT_EQ(entries[i].op, g.prefix + std::to_string(n));
            EXPECT_EQ(entries[i].panel, g.panel) << entries[i].op;
        }
}

}  // namespace content::testdata
