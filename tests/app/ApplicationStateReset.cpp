/*
 * Static initialisation registers the application state's reset for after each test.
 */
#include "app/ApplicationState.h"
#include "support/ProcessStateReset.h"

namespace {

const bool registered = testsupport::resetAfterEveryTest<&app::ApplicationState::reset>();

}  // namespace
