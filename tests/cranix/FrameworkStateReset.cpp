/*
 * Registers the framework state's reset during static initialization, to run after every test.
 */
#include "cranix/synapta/FrameworkState.h"
#include "support/ProcessStateReset.h"

namespace {

const bool registered = testsupport::resetAfterEveryTest<&cranix::FrameworkState::reset>();

}  // namespace
