#pragma once

#include <gtest/gtest.h>

namespace testsupport {

// Runs `Reset` after every test, once the test's fixture is gone, so that a
// test starts from a fresh process's state whatever ran before it in the
// same process. A test executable registers it once:
//   const bool registered = testsupport::resetAfterEveryTest<&Some::reset>();
template <void (*Reset)()>
bool resetAfterEveryTest() {
    class Listener : public ::testing::EmptyTestEventListener {
        void OnTestEnd(const ::testing::TestInfo&) override { Reset(); }
    };
    ::testing::UnitTest::GetInstance()->listeners().Append(new Listener);
    return true;
}

}  // namespace testsupport
