// Every suite runs in this one process: start-up is paid once, and every
// case still starts from the records as a fresh process has them.
#include <gtest/gtest.h>

#include "app/assets.h"
#include "support/test_world.h"

namespace {

struct TestWorld : testing::Environment {
    bool up = false;
    // A failed start-up skips every case and fails the run.
    void SetUp() override {
        startTestWorld();
        up = !testing::Test::HasFatalFailure();
    }
    void TearDown() override {
        if (up) {
            shutDown();
        }
    }
};

struct FreshRecords : testing::EmptyTestEventListener {
    // Before the fixture is made, so its SetUp starts from the fresh records.
    void OnTestStart(const testing::TestInfo&) override { resetTestWorld(); }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new TestWorld);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshRecords);
    return RUN_ALL_TESTS();
}
