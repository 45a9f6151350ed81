#pragma once
// The fake machine as a 32-bit process on 64-bit Windows sees it: while WOW64
// file-system redirection is on, "C:\Windows\System32" shows what the fake
// holds under "C:\Windows\SysWOW64". Not safe across threads, like the fake.
#include <optional>

#include "foundation/runtime/Win64bitDetector.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "platform/fake/FakeMachine.h"

class RedirectedFakeFiles : public platform::FileSystem {
 public:
  RedirectedFakeFiles(platform::FakeFileSystem& files, platform::FakeWow64& wow) : FFiles(files), FWow(wow) {}

  platform::Status QueryAttributes(std::u16string_view path, platform::FileEntry& info) override {
    return FFiles.QueryAttributes(Seen(path), info);
  }
  platform::Status ListFolder(std::u16string_view folder, std::u16string_view pattern,
                              std::vector<platform::FileEntry>& entries) override {
    ++FListings;
    return FFiles.ListFolder(Seen(folder), pattern, entries);
  }
  platform::Status ReadFileBytes(std::u16string_view path, std::string& bytes) override {
    return FFiles.ReadFileBytes(Seen(path), bytes);
  }
  platform::Status WriteFileBytes(std::u16string_view path, const std::string& bytes) override {
    return FFiles.WriteFileBytes(Seen(path), bytes);
  }
  platform::Status LogicalDriveRoots(std::vector<std::u16string>& roots) override {
    return FFiles.LogicalDriveRoots(roots);
  }
  platform::Status LongPathName(std::u16string_view path, std::u16string& longPath) override {
    return FFiles.LongPathName(Seen(path), longPath);
  }
  // How many times a folder was listed.
  int Listings() const { return FListings; }

 private:
  std::u16string Seen(std::u16string_view path) const {
    const std::u16string_view system = u"C:\\Windows\\System32";
    const bool redirected = FWow.answer == platform::Wow64Answer::Yes && !FWow.redirectionOff;
    if (!redirected || !FastStartsText(system, path) || (path.size() > system.size() && path[system.size()] != u'\\'))
      return std::u16string(path);
    return u"C:\\Windows\\SysWOW64" + std::u16string(path.substr(system.size()));
  }
  platform::FakeFileSystem& FFiles;
  platform::FakeWow64& FWow;
  int FListings = 0;
};

// The fake machine whose files are seen through the redirection. Not safe across threads.
class Wow64FakeMachine : public platform::FakeMachine {
 public:
  platform::FileSystem& files() override { return FRedirected; }
  RedirectedFakeFiles& redirected() { return FRedirected; }

 private:
  RedirectedFakeFiles FRedirected{fs, wow};
};

// Installs the machine as a 32-bit process on 64-bit Windows (or, with
// `wow64` false, as a native one) and settles the WOW64 answer; restores the
// previous machine and its answer at the end of the scope. For one thread, like
// the machine it installs.
class ScopedWow64Machine {
 public:
  ScopedWow64Machine(Wow64FakeMachine& machine, bool wow64) : FScope(std::in_place, machine) {
    machine.wow.answer = wow64 ? platform::Wow64Answer::Yes : platform::Wow64Answer::No;
    InitFsRedirectionApi();
  }
  ~ScopedWow64Machine() {
    FScope.reset();
    InitFsRedirectionApi();
  }
  ScopedWow64Machine(const ScopedWow64Machine&) = delete;
  ScopedWow64Machine& operator=(const ScopedWow64Machine&) = delete;

 private:
  std::optional<platform::ScopedMachine> FScope;
};
