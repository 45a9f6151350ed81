#include "support/FakeTreeLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/fake/RegFileImport.h"

namespace testsupport {

std::string ReadHostFile(const std::string& hostFile) {
  std::ifstream in(hostFile, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read fixture " << hostFile;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void LoadFolderIntoFake(platform::FakeFileSystem& fs, const std::string& hostFolder, std::u16string windowsFolder) {
  namespace stdfs = std::filesystem;
  fs.AddFolder(windowsFolder);
  for (auto& entry : stdfs::recursive_directory_iterator(hostFolder)) {
    std::u16string relative;
    for (char c : stdfs::relative(entry.path(), hostFolder).generic_string()) relative += c == '/' ? u'\\' : char16_t(c);
    std::u16string target = windowsFolder + u"\\" + relative;
    if (entry.is_directory())
      fs.AddFolder(target);
    else
      fs.AddFile(target, ReadHostFile(entry.path().string()));
  }
}

void LoadRegFileIntoFake(platform::FakeRegistry& reg, const std::string& hostFile) {
  std::string error;
  ASSERT_TRUE(platform::ImportRegFile(reg, ReadHostFile(hostFile), &error)) << hostFile << ": " << error;
}

}  // namespace testsupport
