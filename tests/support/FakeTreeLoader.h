#pragma once
// Builds a fake machine from fixture files on the build host, so one fixture
// describes both the fake and the real machine under Wine.
#include <string>

#include "platform/fake/FakeMachine.h"

namespace testsupport {

// Copies the host folder `hostFolder` (its files with their contents) to `windowsFolder`.
void LoadFolderIntoFake(platform::FakeFileSystem& fs, const std::string& hostFolder, std::u16string windowsFolder);
// Imports a ".reg" export from the host; fails the current test when it cannot.
void LoadRegFileIntoFake(platform::FakeRegistry& reg, const std::string& hostFile);
std::string ReadHostFile(const std::string& hostFile);

}  // namespace testsupport
