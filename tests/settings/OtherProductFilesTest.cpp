#include "settings/OtherProductFiles.h"

#include <gtest/gtest.h>

#include "platform/fake/FakeMachine.h"

namespace {

constexpr TextView kTF = u"D:\\kx27 Tunerforge\\";

TEST(OtherProductFiles, ColorModeFallsBackToOne) {
  struct Case {
    const char* name;
    bool folder;
    const char* file;  // nullptr: no Settings.dat
    int32_t expected;
  } cases[] = {
      {"no folder", false, nullptr, 1},
      {"no file", true, nullptr, 1},
      {"no key", true, "[UserInterface]\r\nOther=2\r\n", 1},
      {"other section", true, "[Settings]\r\nColorMode=2\r\n", 1},
      {"dark", true, "[UserInterface]\r\nColorMode=2\r\n", 2},
      {"blanks", true, "[userinterface]\r\ncolormode= 3 \r\n", 3},
      {"word", true, "[UserInterface]\r\nColorMode=dark\r\n", 1},
  };
  for (const Case& c : cases) {
    platform::FakeMachine machine;
    platform::ScopedMachine scope(machine);
    if (c.folder) machine.fs.AddFolder(Text(kTF) + u"Settings");
    if (c.file) machine.fs.AddFile(Text(kTF) + u"Settings\\Settings.dat", c.file);
    EXPECT_EQ(Setting_Load_ColorModeTF(kTF), c.expected) << c.name;
  }
  EXPECT_EQ(Setting_Load_ColorModeTF(u""), 1);
}

TEST(OtherProductFiles, ChosenTranslationFile) {
  platform::FakeMachine machine;
  platform::ScopedMachine scope(machine);
  const Text translations = Text(kTF) + u"Translations\\";
  machine.fs.AddFile(translations + u"German.txt", "");
  machine.fs.AddFile(Text(kTF) + u"Settings\\Translation.dat", "[Settings]\r\nFile=German.txt\r\n");
  EXPECT_EQ(TF_ChosenTranslationFile(kTF), u"") << "English.txt must exist";
  machine.fs.AddFile(translations + u"English.txt", "");
  EXPECT_EQ(TF_ChosenTranslationFile(kTF), translations + u"German.txt");
  for (const char* body : {"[Settings]\r\nFile=\r\n", "[Settings]\r\nFile=Gone.txt\r\n", "[Settings]\r\n"}) {
    machine.fs.AddFile(Text(kTF) + u"Settings\\Translation.dat", body);
    EXPECT_EQ(TF_ChosenTranslationFile(kTF), translations + u"English.txt") << body;
  }
  // The name reaches no file outside the folder, even one that exists.
  machine.fs.AddFile(Text(kTF) + u"Settings\\Secret.txt", "");
  machine.fs.AddFile(u"C:\\Secret.txt", "");
  machine.fs.AddFile(translations + u"German.txt:hidden", "");
  for (const char* name : {"..\\Settings\\Secret.txt", "../Settings/Secret.txt", "C:\\Secret.txt", "C:Secret.txt",
                           "\\Secret.txt", "German.txt:hidden", "\\\\server\\share\\x.txt", ".."}) {
    machine.fs.AddFile(Text(kTF) + u"Settings\\Translation.dat", std::string("[Settings]\r\nFile=") + name + "\r\n");
    EXPECT_EQ(TF_ChosenTranslationFile(kTF), translations + u"English.txt") << name;
  }
  machine.fs.Remove(Text(kTF) + u"Settings\\Translation.dat");
  EXPECT_EQ(TF_ChosenTranslationFile(kTF), u"");
  EXPECT_FALSE(TF_FolderHoldsProduct(kTF));
  machine.fs.AddFile(Text(kTF) + u"kx27tf.exe", "");
  EXPECT_TRUE(TF_FolderHoldsProduct(kTF));
}

}  // namespace
