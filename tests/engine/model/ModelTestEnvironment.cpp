// Every test of this program runs on the app model as the program's start makes it.
#include "support/AppModelEnvironment.h"

namespace {

const testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new testsupport::AppModelEnvironment);

}  // namespace
