// The ends of the run as the game documents them: the code start-up ends with
// for each file it reads.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/assets.h"

namespace {

// "CODE PATH" for each line of the written-out table the start-up test uses
// too (tests/startup/expected_codes.txt), comments left out.
std::vector<std::string> expectedCodes() {
    std::ifstream table(EXPECTED_CODES_FILE);
    EXPECT_TRUE(table.good()) << "cannot read " << EXPECTED_CODES_FILE;
    std::vector<std::string> lines;
    for (std::string line; std::getline(table, line);) {
        if (!line.empty() && line[0] != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(MediaFiles, ListEveryFileWithItsDocumentedCodeInStartUpsOrder) {
    std::vector<std::string> listed;
    for (const MediaFile& f : mediaFiles()) {
        listed.push_back(std::to_string(f.failCode) + " " + f.path);
    }
    EXPECT_EQ(listed, expectedCodes());
}

} // namespace
