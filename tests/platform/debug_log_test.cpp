#include "platform/debug_log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

std::string numbered(int i) { return "certo " + std::to_string(i) + std::string(150, '.'); }

size_t bytes(const std::vector<std::string>& lines) {
    size_t n = 0;
    for (const std::string& l : lines) n += l.size();
    return n;
}

// A long session keeps only a tail: what is kept stays under the bound, ends
// with the newest line, and a reader gets each kept line once.
TEST(DebugLog, KeepsABoundedTailAndHandsEachKeptLineOutOnce) {
    DebugLog log;
    log.write("first");
    EXPECT_EQ(log.takeNew(), std::vector<std::string>{"first"});
    const int written = 20000;  // about 3 MB of the lines a quiz writes
    for (int i = 0; i < written; ++i) log.write(numbered(i));

    const std::vector<std::string> kept = log.all();
    EXPECT_LE(bytes(kept), DebugLog::kKeptBytes);
    EXPECT_GT(bytes(kept), DebugLog::kKeptBytes - numbered(0).size());
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), numbered(written - 1));
    const int firstKept = written - static_cast<int>(kept.size());
    EXPECT_EQ(kept.front(), numbered(firstKept));

    EXPECT_EQ(log.takeNew(), kept);  // the dropped ones are simply gone
    EXPECT_EQ(log.takeNew(), std::vector<std::string>{});
    log.write("last");
    EXPECT_EQ(log.takeNew(), std::vector<std::string>{"last"});

    // A reader that looked part-way through gets what it had not seen yet.
    DebugLog partly;
    for (int i = 0; i < 10; ++i) partly.write(numbered(i));
    partly.takeNew();
    partly.write(numbered(10));
    EXPECT_EQ(partly.takeNew(), std::vector<std::string>{numbered(10)});

    // One line longer than the bound is still kept whole: the newest always is.
    DebugLog huge;
    huge.write(std::string(DebugLog::kKeptBytes + 1, 'x'));
    EXPECT_EQ(huge.all().size(), 1u);
}

}  // namespace
}  // namespace platform
