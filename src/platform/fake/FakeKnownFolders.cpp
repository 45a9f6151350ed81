/*
 * Answers folder queries from a public map that starts with a fixed layout on drive C, so a
 * changed entry shows in the next query.
 */
#include "platform/fake/FakeKnownFolders.h"

namespace platform {

FakeKnownFolders::FakeKnownFolders()
    : folders{
          {KnownFolder::Profile, u"C:\\Users\\User"},
          {KnownFolder::LocalAppData, u"C:\\Users\\User\\AppData\\Local"},
          {KnownFolder::RoamingAppData, u"C:\\Users\\User\\AppData\\Roaming"},
          {KnownFolder::ProgramData, u"C:\\ProgramData"},
          {KnownFolder::ProgramFiles, u"C:\\Program Files"},
          {KnownFolder::ProgramFilesX86, u"C:\\Program Files (x86)"},
          {KnownFolder::Windows, u"C:\\Windows"},
          {KnownFolder::System32, u"C:\\Windows\\System32"},
          {KnownFolder::Temp, u"C:\\Users\\User\\AppData\\Local\\Temp"},
      } {}

Status FakeKnownFolders::Path(KnownFolder folder, std::u16string& path) {
  auto it = folders.find(folder);
  // A removed entry and an empty path get the same answer, and `path` then keeps what the caller
  // had in it.
  if (it == folders.end() || it->second.empty()) return Status::NotFound;
  path = it->second;
  return Status::Ok;
}

}  // namespace platform
