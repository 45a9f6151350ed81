/*
 * Fills a fake registry, runs the table builder and checks how a Store package's identifiers map
 * to its name, publisher, folder and class keys. AddKey writes the keys and Resolves supplies the
 * texts behind resource references; InstalledApps_Init_GLOB_AppxModelIDTables then reads them, and
 * Table looks up one id in the table it is given by name. The sources covered are the package
 * repository, AppX class keys, launch contracts and the packages' own resources. Keys and texts
 * must be in place before the first init call, because a second call adds nothing. An id without
 * an entry reads as an empty text.
 */
#include "engine/discovery/PassFixture.h"
#include "engine/discovery/store/StorePasses.h"
#include "engine/model/store/AppxModelIDData.h"

namespace {

using platform::RegRoot;

constexpr TextView kRepository =
    u"Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\Repository\\Packages\\";
// A full name is name, version, architecture and publisher id; the family name keeps only the
// first and last, here Contoso.PhotoStudio_8xq2mz4vnb1ty.
constexpr TextView kPhotoFull = u"Contoso.PhotoStudio_3.4.10.0_x64__8xq2mz4vnb1ty";
// Ends in a backslash although the registry value in the first test does not: the folder table is
// expected to hold the closed form.
constexpr TextView kPhotoFolder = u"C:\\Program Files\\WindowsApps\\Contoso.PhotoStudio_3.4.10.0_x64__8xq2mz4vnb1ty\\";

class StoreTables : public PassTest {
 protected:
  // The lookup takes a list of ids, so a single id is wrapped in a list of one.
  static Text Table(TextView table, TextView id) {
    TStringList ids;
    ids.Add(Text(id));
    return GetAppxModelIDData(table, ids);
  }
  // The reference text is the key, so a test must spell it as the code under test will ask for it.
  void Resolves(TextView reference, TextView text) { m.strings.strings[Text(reference)] = Text(text); }
};

TEST_F(StoreTables, RepositoryPackagesGiveNameVendorAndFolder) {
  AddKey(RegRoot::ClassesRoot, Text(kRepository) + Text(kPhotoFull),
         {{u"DisplayName", u"@{Contoso.PhotoStudio_3.4.10.0_x64__8xq2mz4vnb1ty?ms-resource://Contoso.PhotoStudio/Resources/AppName}"},
          {u"PackageRootFolder", u"C:\\Program Files\\WindowsApps\\Contoso.PhotoStudio_3.4.10.0_x64__8xq2mz4vnb1ty"},
          {u"Vendor", u"Contoso Software Ltd"}});
  // DisplayName holds only a reference, so the expected name can come from nowhere but this entry.
  Resolves(u"@{Contoso.PhotoStudio_3.4.10.0_x64__8xq2mz4vnb1ty?ms-resource://Contoso.PhotoStudio/Resources/AppName}",
           u"Contoso Photo Studio");
  // A root folder that names an executable is no folder; a Microsoft vendor is one text.
  AddKey(RegRoot::ClassesRoot, Text(kRepository) + u"Fabrikam.Notes_2.0.0.0_x64__f4brk4m2n0t3s",
         {{u"DisplayName", u"Fabrikam Notes"},
          {u"PackageRootFolder", u"C:\\Program Files\\WindowsApps\\Fabrikam.Notes\\notes.exe"},
          {u"Vendor", u"@{Microsoft.Notes_1.0.0.0_x64__8wekyb3d8bbwe?ms-resource://Publisher}"}});
  InstalledApps_Init_GLOB_AppxModelIDTables();

  EXPECT_EQ(Table(u"GLOB_AppxModelIDToName", kPhotoFull), u"Contoso Photo Studio");
  EXPECT_EQ(Table(u"GLOB_AppxModelIDToPub", kPhotoFull), u"Contoso Software Ltd");
  EXPECT_EQ(Table(u"GLOB_AppxModelIDToDir", kPhotoFull), kPhotoFolder);
  // This id has no version or architecture and was never written to the registry, so it must have
  // been derived from the full name.
  EXPECT_EQ(Table(u"GLOB_AppxModelIDToName", u"Contoso.PhotoStudio_8xq2mz4vnb1ty"), u"Contoso Photo Studio")
      << "every name variant";
  EXPECT_EQ(Table(u"GLOB_AppxModelIDToDir", u"Fabrikam.Notes_2.0.0.0_x64__f4brk4m2n0t3s"), u"");
  // No text is registered for this vendor reference, yet a publisher is expected: it follows from
  // the reference itself, not from resolving it.
  EXPECT_EQ(Table(u"GLOB_AppxModelIDToPub", u"Fabrikam.Notes_2.0.0.0_x64__f4brk4m2n0t3s"), u"Microsoft Corporation");
}

TEST_F(StoreTables, StoreClassesMapTheirClassIdAndGiveFolderFromTheIcon) {
  // The full package id stands between "@{" and "?". The model id below has no version, so the
  // icon is the one value in this key that gives the full name.
  const Text icon = u"@{Contoso.PhotoStudio_3.4.10.0_x64__8xq2mz4vnb1ty?ms-resource://Contoso.PhotoStudio/Files/Assets/AppIcon.png}";
  AddKey(RegRoot::ClassesRoot, u"AppX1a2b3c4d5e6f7a8b9c0d1e2f3a4b5c6d\\Application",
         {{u"AppUserModelID", u"Contoso.PhotoStudio_8xq2mz4vnb1ty!App"},
          {u"ApplicationName", u"Contoso Photo Studio"},
          {u"ApplicationCompany", u"Contoso Software Ltd"},
          {u"ApplicationIcon", icon.c_str()}});
  // The icon lies in Assets, one level below the package root; the folder expected below is the
  // root, so that part has to be cut off.
  Resolves(icon, Text(kPhotoFolder) + u"Assets\\AppIcon.png");
  // No icon and no model id: the package id comes from the open verb.
  AddKey(RegRoot::CurrentUser, u"Software\\Classes\\AppXfedcba9876543210fedcba9876543210\\Application",
         {{u"ApplicationName", u"Tailspin Toy Box"}});
  AddKey(RegRoot::CurrentUser, u"Software\\Classes\\AppXfedcba9876543210fedcba9876543210\\Shell\\open",
         {{u"PackageId", u"Tailspin.ToyBox_1.0.2.0_neutral__r7k3tq9pz2m4c"}});
  InstalledApps_Init_GLOB_AppxModelIDTables();

  Text target;
  // The key was written as "AppX1a2b..." and is looked up in lower case, the form the table is
  // expected to hold.
  EXPECT_TRUE(GLOB_AppxClassToModelID->TryGetValue(u"appx1a2b3c4d5e6f7a8b9c0d1e2f3a4b5c6d", target));
  EXPECT_EQ(target, kPhotoFull) << "the package id the icon names";
  EXPECT_EQ(Table(u"GLOB_AppxModelIDToDir", kPhotoFull), kPhotoFolder);
  EXPECT_EQ(Table(u"GLOB_AppxModelIDToName", u"Contoso.PhotoStudio_8xq2mz4vnb1ty!App"), u"Contoso Photo Studio");
  // The value is a list in one text: the class name is followed by its line break, which the
  // comparison includes.
  EXPECT_EQ(Table(u"GLOB_AppxModelIDToAXC", kPhotoFull), u"appx1a2b3c4d5e6f7a8b9c0d1e2f3a4b5c6d\r\n");
  EXPECT_TRUE(GLOB_AppxClassToModelID->TryGetValue(u"appxfedcba9876543210fedcba9876543210", target));
  EXPECT_EQ(target, u"Tailspin.ToyBox_1.0.2.0_neutral__r7k3tq9pz2m4c");
  // Uses the target read just above as the id, so it depends on that lookup having succeeded.
  EXPECT_EQ(Table(u"GLOB_AppxModelIDToName", target), u"Tailspin Toy Box");
}

TEST_F(StoreTables, ContractIdsOverrideClassesAndDescriptionsMustNameThePackage) {
  // The repository offers an older name for the same package, so the result shows which source
  // wins.
  AddKey(RegRoot::ClassesRoot, Text(kRepository) + Text(kPhotoFull), {{u"DisplayName", u"Photo Studio Old"}});
  const Text contract = u"Extensions\\ContractId\\Windows.Launch\\PackageId\\" + Text(kPhotoFull) +
                        u"\\ActivatableClassId\\App";
  AddKey(RegRoot::ClassesRoot, contract, {{u"DisplayName", u"Contoso Photo Studio"}, {u"Vendor", u"Contoso Software Ltd"}});
  const Text tailspin = u"Extensions\\ContractId\\Windows.Launch\\PackageId\\Tailspin.ToyBox_1.0.2.0_neutral__r7k3tq9pz2m4c"
                        u"\\ActivatableClassId\\App";
  // There is no DisplayName, so the description has to serve: "toybox.Windows" is cut at the dot,
  // its "toybox" occurs in Tailspin.ToyBox, and the name becomes "Toybox".
  AddKey(RegRoot::ClassesRoot, tailspin, {{u"Description", u"toybox.Windows"}});
  const Text litware = u"Extensions\\ContractId\\Windows.Launch\\PackageId\\Litware.Reader_5.1.0.0_x64__l1tw4r3r34d3r"
                       u"\\ActivatableClassId\\App";
  // The whole description does not occur in Litware.Reader, though its first word begins "Reader",
  // so the name stays empty.
  AddKey(RegRoot::ClassesRoot, litware, {{u"Description", u"Read your books"}});
  InstalledApps_Init_GLOB_AppxModelIDTables();

  EXPECT_EQ(Table(u"GLOB_AppxModelIDToName", kPhotoFull), u"Contoso Photo Studio");
  EXPECT_EQ(Table(u"GLOB_AppxModelIDToName", u"Tailspin.ToyBox_1.0.2.0_neutral__r7k3tq9pz2m4c"), u"Toybox");
  EXPECT_EQ(Table(u"GLOB_AppxModelIDToName", u"Litware.Reader_5.1.0.0_x64__l1tw4r3r34d3r"), u"");
}

TEST_F(StoreTables, ResourcesNameWhatNothingElseKnows) {
  AddKey(RegRoot::ClassesRoot, u"AppXaaaabbbbccccddddeeeeffff00001111\\Application",
         {{u"AppUserModelID", u"Litware.Reader_l1tw4r3r34d3r!App"}});
  // The class gives no name, company or icon. What the tables learn about this package must come
  // from references built from this package id.
  AddKey(RegRoot::ClassesRoot, u"AppXaaaabbbbccccddddeeeeffff00001111\\Shell\\open",
         {{u"PackageId", u"Litware.Reader_5.1.0.0_x64__l1tw4r3r34d3r"}});
  // Its first "_" stands before the 8th character: never resolved.
  AddKey(RegRoot::ClassesRoot, u"AppXaaaabbbbccccddddeeeeffff00002222\\Shell\\open",
         {{u"PackageId", u"Lit.Rd_5.1.0.0_x64__l1tw4r3r34d3r"}});
  AddKey(RegRoot::ClassesRoot, u"AppXaaaabbbbccccddddeeeeffff00002222\\Application", {});
  // The common start of the three references: the full id, then the package name up to its first
  // "_".
  const Text reader = u"@{Litware.Reader_5.1.0.0_x64__l1tw4r3r34d3r?ms-resource://Litware.Reader";
  Resolves(reader + u"/Resources/DisplayName}", u"Litware Reader");
  Resolves(reader + u"/Resources/PublisherName}", u"Litware Inc");
  Resolves(reader + u"/Files/Assets/SmallLogo.png}",
           u"C:\\Program Files\\WindowsApps\\Litware.Reader_5.1.0.0_x64__l1tw4r3r34d3r\\Assets\\SmallLogo.png");
  // This text could be resolved, so the empty name below proves it was not used. "Lit.Rd" has 6
  // characters, which puts the "_" at the 7th.
  Resolves(u"@{Lit.Rd_5.1.0.0_x64__l1tw4r3r34d3r?ms-resource://Lit.Rd/Resources/AppTitle}", u"Lit Reader");
  InstalledApps_Init_GLOB_AppxModelIDTables();

  const TextView full = u"Litware.Reader_5.1.0.0_x64__l1tw4r3r34d3r";
  EXPECT_EQ(Table(u"GLOB_AppxModelIDToName", full), u"Litware Reader");
  EXPECT_EQ(Table(u"GLOB_AppxModelIDToPub", full), u"Litware Inc");
  EXPECT_EQ(Table(u"GLOB_AppxModelIDToDir", full),
            u"C:\\Program Files\\WindowsApps\\Litware.Reader_5.1.0.0_x64__l1tw4r3r34d3r\\");
  EXPECT_EQ(Table(u"GLOB_AppxModelIDToName", u"Lit.Rd_5.1.0.0_x64__l1tw4r3r34d3r"), u"");
}

TEST_F(StoreTables, TheTablesAreBuiltOncePerScan) {
  AddKey(RegRoot::ClassesRoot, Text(kRepository) + Text(kPhotoFull), {{u"DisplayName", u"Contoso Photo Studio"}});
  InstalledApps_Init_GLOB_AppxModelIDTables();
  // Written after the tables were built, so the second init call would find it if it read the
  // registry again.
  AddKey(RegRoot::ClassesRoot, Text(kRepository) + u"Tailspin.ToyBox_1.0.2.0_neutral__r7k3tq9pz2m4c",
         {{u"DisplayName", u"Tailspin Toy Box"}});
  InstalledApps_Init_GLOB_AppxModelIDTables();
  EXPECT_EQ(Table(u"GLOB_AppxModelIDToName", u"Tailspin.ToyBox_1.0.2.0_neutral__r7k3tq9pz2m4c"), u"");
}

}  // namespace
