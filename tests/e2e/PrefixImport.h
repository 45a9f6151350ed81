#pragma once
// Puts a fake machine's data into the Wine prefix the test runs in: its registry
// by "reg import" of its export, its folders and files by writing them, so that
// a real scan meets what the fake machine holds.
#include "platform/fake/FakeMachine.h"

namespace e2e {

// Fails the current test when the import or a write fails.
void ImportIntoPrefix(platform::FakeMachine& machine);

}  // namespace e2e
