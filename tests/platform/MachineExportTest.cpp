// The fake machine written out for a real one: what "reg import" and a copy of
// the file tree make of it is the machine the tests built.
#include <gtest/gtest.h>

#include <set>

#include "platform/fake/FakeMachine.h"
#include "platform/fake/RegFileImport.h"
#include "support/MachineExport.h"
#include "support/SyntheticMachine.h"

using namespace platform;

namespace {

RegValue Read(FakeRegistry& reg, RegRoot root, std::u16string_view path, std::u16string_view name) {
  RegValue v;
  EXPECT_EQ(reg.ReadValue(root, path, RegView::Key64, name, v), Status::Ok) << std::string(path.begin(), path.end());
  return v;
}

TEST(MachineExport, RegistryComesBackWhole) {
  FakeRegistry reg;
  const std::u16string key = u"SOFTWARE\\Vendor \"Quoted\"\\App";
  const RegValue values[] = {
      RegValue::Sz(u"", u"default"),
      RegValue::Sz(u"Path", u"C:\\Program Files\\App\\"),
      RegValue::Sz(u"Quote \"\\", u"say \"hi\" \\\\server\\share"),
      RegValue::Sz(u"Lines", u"one\r\ntwo"),
      RegValue::Sz(u"Empty", u""),
      RegValue::Sz(u"Unicode", u"Gr\u00FC\u00DFe \u041F\u0440\u0438\u0432\u0435\u0442 \u65E5\u672C"),
      RegValue::Sz(u"Expand", u"%ProgramFiles%\\App", RegType::ExpandSz),
      RegValue::MultiSz(u"List", {u"a", u"b c", u"\u00E9"}),
      RegValue::Dword(u"Small", 12),
      RegValue::Dword(u"Large", 0xFEDCBA98u),
      RegValue::Qword(u"Huge", 0x0123456789ABCDEFull),
      RegValue::Binary(u"Blob", {0x00, 0x7F, 0x80, 0xFF}),
      RegValue::Binary(u"NoBytes", {}),
  };
  for (const RegValue& v : values) reg.SetValue(RegRoot::LocalMachine, key, v);
  reg.CreateKey(RegRoot::LocalMachine, u"SOFTWARE\\Wow6432Node\\Empty\\Key");
  reg.SetValue(RegRoot::CurrentUser, u"Software\\App", RegValue::Sz(u"Language", u"en"));

  FakeRegistry copy;
  std::string error;
  ASSERT_TRUE(ImportRegFile(copy, testsupport::RegExportOf(reg), &error)) << error;
  for (const RegValue& v : values) {
    SCOPED_TRACE(std::string(v.name.begin(), v.name.end()));
    const RegValue back = Read(copy, RegRoot::LocalMachine, key, v.name);
    EXPECT_EQ(back.type, v.type);
    EXPECT_EQ(back.text, v.text);
    EXPECT_EQ(back.strings, v.strings);
    EXPECT_EQ(back.number, v.number);
    EXPECT_EQ(back.bytes, v.bytes);
  }
  EXPECT_EQ(copy.KeyExists(RegRoot::LocalMachine, u"SOFTWARE\\App", RegView::Key32), Status::NotFound);
  EXPECT_EQ(copy.KeyExists(RegRoot::LocalMachine, u"SOFTWARE\\Empty\\Key", RegView::Key32), Status::Ok)
      << "the 32-bit view stays the 32-bit view";
  EXPECT_EQ(Read(copy, RegRoot::CurrentUser, u"Software\\App", u"Language").text, u"en");
  // Nothing more came back either: the copy writes out as the original does.
  EXPECT_EQ(testsupport::RegExportOf(copy), testsupport::RegExportOf(reg));
}

TEST(MachineExport, SyntheticProgramsComeBackWhole) {
  FakeMachine m;
  testsupport::BuildSyntheticMachine(m, {3, 2, 5});
  FakeMachine copy;
  ASSERT_TRUE(ImportRegFile(copy.reg, testsupport::RegExportOf(m.reg)));
  const std::vector<testsupport::ExportedEntry> tree = testsupport::FileTreeOf(m.fs);
  for (const testsupport::ExportedEntry& e : tree) {
    const size_t slash = e.Path.rfind(u'\\');
    // A folder comes before what it holds, so each entry's parent is there already.
    EXPECT_TRUE(slash == 2 || copy.fs.DirectoryExists(e.Path.substr(0, slash)))
        << std::string(e.Path.begin(), e.Path.end());
    if (e.Folder)
      copy.fs.AddFolder(e.Path);
    else
      copy.fs.AddFile(e.Path, e.Bytes);
  }

  for (int32_t i = 0; i < 3; ++i) {
    const testsupport::SyntheticProgram p = testsupport::SyntheticProgramAt(i);
    EXPECT_EQ(Read(copy.reg, RegRoot::LocalMachine, p.UninstallKey, u"DisplayName").text, p.Name);
    EXPECT_EQ(Read(copy.reg, RegRoot::LocalMachine, p.UninstallKey, u"Publisher").text, p.Publisher);
    EXPECT_EQ(Read(copy.reg, RegRoot::LocalMachine, p.UninstallKey, u"DisplayVersion").text, p.Version);
    std::string bytes;
    EXPECT_EQ(copy.fs.ReadFileBytes(p.Folder + u"studio.exe", bytes), Status::Ok);
    EXPECT_EQ(bytes, "MZ");
    FileEntry part;
    ASSERT_EQ(copy.fs.QueryAttributes(p.Folder + u"data\\part1.dat", part), Status::Ok);
    EXPECT_EQ(part.size, 1024u) << "a file given only its size is written at that size";
  }
  ShellLinkInfo link;
  const testsupport::SyntheticProgram first = testsupport::SyntheticProgramAt(0);
  ASSERT_EQ(copy.links.Read(first.Shortcut, link), Status::Ok);
  EXPECT_EQ(link.target, first.Folder + u"studio.exe");
  EXPECT_EQ(tree.size(), testsupport::FileTreeOf(copy.fs).size());
}

TEST(MachineExport, ProgramsDifferByNameAndKey) {
  std::set<std::u16string> names, keys;
  for (int32_t i = 0; i < 1000; ++i) {
    const testsupport::SyntheticProgram p = testsupport::SyntheticProgramAt(i);
    names.insert(p.Name);
    keys.insert(p.UninstallKey);
  }
  EXPECT_EQ(names.size(), 1000u);
  EXPECT_EQ(keys.size(), 1000u);
}

}  // namespace
