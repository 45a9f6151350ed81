#pragma once
// A fake machine written out for a real one: its registry as a ".reg" export
// for "reg import", its file tree as entries to create, so that one set of
// test data describes the fake and a Wine prefix alike.
#include <string>
#include <vector>

#include "platform/fake/FakeMachine.h"

namespace testsupport {

// Every key and value of the 64-bit view (the 32-bit view being its Wow6432Node
// keys), keys and values sorted, as a version 5.00 export in UTF-16LE with its
// byte-order mark: import it with "/reg:64".
std::string RegExportOf(platform::FakeRegistry& reg);

struct ExportedEntry {
  std::u16string Path;
  bool Folder = false;
  // A file's content, padded with zero bytes to its size where only the size was given.
  std::string Bytes;
};
// Every folder and file under every drive root; a folder comes before what it holds.
std::vector<ExportedEntry> FileTreeOf(platform::FakeFileSystem& fs);

}  // namespace testsupport
