#include "engine/discovery/PackagedSourcesMachine.h"

#include "engine/discovery/passes/platforms/PlatformFinders.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "support/InstallerCodes.h"

namespace packaged_sources {
namespace {

using platform::RegRoot;
using platform::RegValue;

// The fake registry takes a root and a key apart, while items carry the root's long name in front.
// Each item must therefore pair the prefix with the same root its key was written under.
constexpr TextView kClassesRoot = u"HKEY_CLASSES_ROOT\\";
constexpr TextView kMachineRoot = u"HKEY_LOCAL_MACHINE\\";
constexpr TextView kUserRoot = u"HKEY_CURRENT_USER\\";
// Carries no root, so the same text serves both the registry call and, behind kMachineRoot, the
// item.
constexpr TextView kUninstallKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Writes string values alone; a number such as WindowsInstaller needs its own SetValue call. The
// key is created first, so it would exist even with an empty list of values.
void SetTexts(platform::FakeMachine& m, RegRoot root, TextView key,
              std::initializer_list<std::pair<TextView, Text>> values) {
  m.reg.CreateKey(root, key);
  for (const auto& [name, value] : values) m.reg.SetValue(root, key, RegValue::Sz(Text(name), value));
}

// ---- Store packages ----

constexpr TextView kWindowsApps = u"C:\\Program Files\\WindowsApps\\";
constexpr TextView kUserPackages = u"C:\\Users\\User\\AppData\\Local\\Packages\\";
// Lies under the classes root, whereas the state cache below lies under the machine root and the
// cloud store under the user root.
constexpr TextView kRepository = u"Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\Repository\\";
constexpr TextView kStateCache = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\AppModel\\StateRepository\\Cache\\";
// Has no closing backslash because it is itself the key that holds the values, one per Store
// product id, not a parent of per-package keys.
constexpr TextView kCategoryCache = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\InstallService\\State\\CategoryCache";
constexpr TextView kCloudstore = u"Software\\Microsoft\\Windows\\CurrentVersion\\CloudStore\\Store\\DefaultAccount\\";
constexpr TextView kPowerShell = u"C:\\Windows\\System32\\WindowsPowerShell\\v1.0\\powershell.exe";

// A row with an executable must fill in the class id and Store id too. A row without one may leave
// them null, since AddStorePackage returns before reading them.
struct TStorePackage {
  const char16_t* FName;  // the package's name field
  // ListBlock cuts the version out between the first and second underscore, so the name in front
  // of it must not contain one.
  const char16_t* FFullName;
  // The name, an underscore and the publisher id. The id must equal the one that closes the full
  // name.
  const char16_t* FFamily;
  // Also the expected owner of the application's items and the name it is listed under in
  // FPrograms.
  const char16_t* FDisplayName;
  const char16_t* FPublisher;  // the distinguished name
  const char16_t* FExe;        // none: a framework
  const char16_t* FClassId;    // the Store class key of its application
  const char16_t* FStoreId;    // its product id in the Store's category cache
  // Used as the key name in both the Package and the Application table of the state cache.
  const char16_t* FRow;        // its row in the state repository
};

// The second application's names begin with the whole of the first's, and both share a publisher.
// Matching by prefix or by publisher would therefore hand items to the wrong one.
const TStorePackage kStorePackages[] = {
    {u"Fabrikam.Sketchpad", u"Fabrikam.Sketchpad_2.4.1.0_x64__f4brk4m2n0t3s", u"Fabrikam.Sketchpad_f4brk4m2n0t3s",
     u"Fabrikam Sketchpad", u"CN=5E0A8C1D-2B3F-4A6E-9C7D-1F2E3A4B5C6D, O=Fabrikam Inc., L=Redmond, C=US",
     u"Sketchpad.exe", u"AppX4c2d9a7e1b3f5c8d0e6a2b4c7d9f1e3a", u"9NBLGGH4SKP1", u"11a"},
    {u"Fabrikam.SketchpadLite", u"Fabrikam.SketchpadLite_1.2.0.0_x64__f4brk4m2n0t3s",
     u"Fabrikam.SketchpadLite_f4brk4m2n0t3s", u"Fabrikam Sketchpad Lite",
     u"CN=5E0A8C1D-2B3F-4A6E-9C7D-1F2E3A4B5C6D, O=Fabrikam Inc., L=Redmond, C=US", u"SketchpadLite.exe",
     u"AppX7e1f3a5b9c2d4e6f8a0b1c3d5e7f9a2b", u"9NBLGGH4SKP2", u"11b"},
    // The runtime both apps were built against: Store lists it as a package of its own.
    {u"Microsoft.VCLibs.140.00", u"Microsoft.VCLibs.140.00_14.0.33519.0_x64__8wekyb3d8bbwe",
     u"Microsoft.VCLibs.140.00_8wekyb3d8bbwe", u"Microsoft Visual C++ 2015 UWP Runtime Package",
     u"CN=Microsoft Corporation, O=Microsoft Corporation, L=Redmond, S=Washington, C=US", nullptr, nullptr, nullptr,
     u"11c"},
};

// One package block as the Store's list command writes it.
Text ListBlock(const TStorePackage& p) {
  // Pads the property to 22 columns, so "Name" gets 18 spaces before its colon. The resize would
  // cut a longer property; the longest here, PackageFamilyName, has 17 characters.
  const auto line = [](TextView property, TextView value) {
    Text padded(property);
    padded.resize(22, u' ');
    return padded + u": " + Text(value) + u"\r\n";
  };
  const Text version = Text(p.FFullName).substr(Text(p.FFullName).find(u'_') + 1);
  // InstallLocation goes out without the closing backslash that the folder item has. X64 is fixed
  // because the rows of the table are x64 packages. The extra line break at the end leaves the
  // blank line that parts one block from the next.
  return line(u"Name", p.FName) + line(u"Publisher", p.FPublisher) + line(u"Architecture", u"X64") +
         line(u"ResourceId", u"") + line(u"Version", version.substr(0, version.find(u'_'))) +
         line(u"PackageFullName", p.FFullName) + line(u"InstallLocation", Text(kWindowsApps) + p.FFullName) +
         line(u"IsFramework", p.FExe ? u"False" : u"True") + line(u"PackageFamilyName", p.FFamily) +
         line(u"PublisherId", Text(p.FFamily).substr(Text(p.FFamily).rfind(u'_') + 1)) +
         line(u"NonRemovable", u"False") + line(u"SignatureKind", u"Store") + line(u"Status", u"Ok") + u"\r\n";
}

// Puts the byte order mark FF FE first, then each unit with its low byte first, so "A" becomes 41
// 00. A character outside the basic plane passes through as its two surrogate units.
std::string Utf16FileBytes(TextView text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// The list job: PowerShell writes every package into the file its command names.
void PlayTheStoreListJob(platform::FakeMachine& m, Text list) {
  m.fs.AddFile(kPowerShell, "MZ");
  // The handler runs after this function has returned, so it owns its copy of the list. It holds
  // the machine by reference. Assigning it replaces a handler set earlier on the same machine.
  m.procs.onStart = [&m, list = std::move(list)](const platform::StartRequest& request, uint32_t) {
    constexpr TextView kOutFile = u"| Out-File '";
    const size_t at = request.commandLine.find(kOutFile);
    // A command without the Out-File marker writes nothing, but still gets the answer 0 below.
    if (at != Text::npos) {
      const size_t start = at + kOutFile.size();
      // Takes the path between the marker's quote and the next one: "| Out-File 'C:\a.txt' -Width
      // 9" yields C:\a.txt. The file is written at whatever path the command chose, so the fixture
      // need not know it in advance.
      m.fs.AddFile(request.commandLine.substr(start, request.commandLine.find(u'\'', start) - start),
                   Utf16FileBytes(list));
    }
    return std::optional<uint32_t>(0);
  };
}

// Lays down first what applications and frameworks have in common, then returns early for a
// framework. A framework's items get an empty owner, because two applications rely on it and
// neither may take it.
void AddStorePackage(platform::FakeMachine& m, const TStorePackage& p, TSourceFamily& family) {
  const Text owner = p.FExe ? Text(p.FDisplayName) : Text();
  const Text folder = Text(kWindowsApps) + p.FFullName + u"\\";
  m.fs.AddFile(folder + u"AppxManifest.xml", "<Package/>");
  m.fs.AddFile(folder + (p.FExe ? Text(p.FExe) : Text(u"vcruntime140_app.dll")), "MZ");
  family.FItems.push_back({folder, owner});

  const Text repositoryPackage = Text(kRepository) + u"Packages\\" + p.FFullName;
  SetTexts(m, RegRoot::ClassesRoot, repositoryPackage,
           {{u"DisplayName", p.FDisplayName}, {u"PackageRootFolder", folder}, {u"PackageID", p.FFullName}});
  family.FItems.push_back({Text(kClassesRoot) + repositoryPackage + u"\\", owner});
  const Text repositoryFamily = Text(kRepository) + u"Families\\" + p.FFamily;
  // The package is a subkey of its family; the item names the family key one level up.
  m.reg.CreateKey(RegRoot::ClassesRoot, repositoryFamily + u"\\" + p.FFullName);
  family.FItems.push_back({Text(kClassesRoot) + repositoryFamily + u"\\", owner});

  const Text packageRow = Text(kStateCache) + u"Package\\Data\\" + p.FRow;
  // InstalledLocation drops the folder's closing backslash, while PackageRootFolder above keeps
  // it, so a reader has to cope with both spellings.
  SetTexts(m, RegRoot::LocalMachine, packageRow,
           {{u"PackageFullName", p.FFullName}, {u"InstalledLocation", folder.substr(0, folder.size() - 1)}});
  family.FItems.push_back({Text(kMachineRoot) + packageRow + u"\\", owner});
  // Must stay ahead of the lines below: they build texts from the class id and the Store id, which
  // are null for a framework.
  if (!p.FExe) return;

  // What only an application has: its data, its class, its tile, its Store entry.
  const Text data = Text(kUserPackages) + p.FFamily + u"\\";
  m.fs.AddFile(data + u"Settings\\settings.dat", "regf");
  family.FItems.push_back({data, owner});
  // For the first row this is "Fabrikam.Sketchpad_f4brk4m2n0t3s!App". The application row, the
  // class key and the tile all carry it, which ties them to one application.
  const Text aumid = Text(p.FFamily) + u"!App";
  const Text applicationRow = Text(kStateCache) + u"Application\\Data\\" + p.FRow;
  SetTexts(m, RegRoot::LocalMachine, applicationRow,
           {{u"Executable", p.FExe}, {u"ApplicationUserModelId", aumid}, {u"PackageFamilyName", p.FFamily}});
  family.FItems.push_back({Text(kMachineRoot) + applicationRow + u"\\", owner});
  SetTexts(m, RegRoot::ClassesRoot, Text(p.FClassId) + u"\\Application",
           {{u"AppUserModelID", aumid},
            {u"ApplicationName", p.FDisplayName},
            {u"ApplicationCompany", u"Fabrikam Inc."},
            {u"ApplicationIcon", u"@{" + Text(p.FFullName) + u"?ms-resource://" + p.FName + u"/Files/Assets/AppIcon.png}"}});
  SetTexts(m, RegRoot::ClassesRoot, Text(p.FClassId) + u"\\Shell\\open", {{u"PackageId", p.FFullName}});
  // One item stands for the whole class key, covering both the Application and the Shell\open
  // subkeys written above.
  family.FItems.push_back({Text(kClassesRoot) + p.FClassId + u"\\", owner});
  const Text contract = u"Extensions\\ContractId\\Windows.Launch\\PackageId\\" + Text(p.FFullName);
  SetTexts(m, RegRoot::ClassesRoot, contract + u"\\ActivatableClassId\\App", {{u"DisplayName", p.FDisplayName}});
  family.FItems.push_back({Text(kClassesRoot) + contract + u"\\", owner});
  // Both applications keep their values in this one key, so the item below names a single value.
  // Naming the key would give one application the other's entry.
  m.reg.SetValue(RegRoot::LocalMachine, kCategoryCache,
                 RegValue::Sz(p.FStoreId, u"{\"PackageFamilyName\":\"" + Text(p.FFamily) + u"\",\"Category\":\"Art\"}"));
  family.FItems.push_back({Text(kMachineRoot) + Text(kCategoryCache) + u"\\ : " + p.FStoreId, owner});
  // The app's resource package beside it, its container storage, and the
  // copy of its manifest the system keeps.
  const Text resources = Text(kWindowsApps) + p.FName + u"_" +
                         Text(p.FFullName).substr(Text(p.FName).size() + 1, Text(p.FFullName).find(u"_x64") - Text(p.FName).size() - 1) +
                         u"_neutral_split.scale-125_f4brk4m2n0t3s\\";
  m.fs.AddFile(resources + u"resources.pri", "mrm_pri");
  family.FItems.push_back({resources, owner});
  const Text storage = u"Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppContainer\\Storage\\" +
                       FastLowerCase(p.FFamily);
  // Key name and Moniker hold the family name in lower case, so tying them to the package takes a
  // comparison that ignores case.
  SetTexts(m, RegRoot::ClassesRoot, storage, {{u"Moniker", FastLowerCase(p.FFamily)}, {u"DisplayName", p.FDisplayName}});
  family.FItems.push_back({Text(kClassesRoot) + storage + u"\\", owner});
  const Text tile = Text(kCloudstore) + u"Cloud\\windows.data\\$de${5c3a}$" + aumid;
  // The key gets no values: the application id at the end of its name is the one thing that points
  // to the owner.
  m.reg.CreateKey(RegRoot::CurrentUser, tile);
  family.FItems.push_back({Text(kUserRoot) + tile + u"\\", owner});
}


// ---- Windows Installer products ----

constexpr TextView kUserData = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\";


// A null folder marks a runtime: AddMsiProduct then gives it no owner, files or install location,
// never reads FExe, and AddInstallerProducts leaves it out of FPrograms.
struct TMsiProduct {
  const char16_t* FName;
  const char16_t* FPublisher;
  // Kept in braces, as the uninstall entry and the uninstall command use it. The Installer keys
  // take the form PackedInstallerCode makes of it.
  const char16_t* FCode;
  const char16_t* FFolder;  // none: a runtime that lives in the system folder
  const char16_t* FExe;
  const char16_t* FFeature;
};

// The order matters, since AddInstallerProducts picks the rows by index. The first two share a
// publisher and a parent folder, so neither of those is enough to tell whose an item is.
const TMsiProduct kMsiProducts[] = {
    {u"Lumen Draw", u"Lumen Graphics", u"{6F1C9A12-3B4D-4E5F-8A9B-0C1D2E3F4A5B}", u"C:\\Program Files\\Lumen Graphics\\Draw\\",
     u"lumdraw.exe", u"LumenDraw"},
    {u"Lumen Paint", u"Lumen Graphics", u"{7A2D0B23-4C5E-4F60-9B0C-1D2E3F4A5B6C}",
     u"C:\\Program Files\\Lumen Graphics\\Paint\\", u"lumpaint.exe", u"LumenPaint"},
    {u"Microsoft Visual C++ 2022 X64 Minimum Runtime - 14.38.33130", u"Microsoft Corporation",
     u"{8B3E1C34-5D6F-4071-AC1D-2E3F4A5B6C7D}", nullptr, nullptr, u"VC_Runtime_Minimum"},
};

// A component and the products that hold it, each with the path it keeps.
void AddComponent(platform::FakeMachine& m, TextView code, std::initializer_list<std::pair<TextView, Text>> clients,
                  TextView owner, TSourceFamily& family) {
  // The key is named by the packed component code, and each value in it by the packed code of a
  // product that holds the component. Two values therefore mean a shared component.
  const Text key = Text(kUserData) + u"Components\\" + PackedInstallerCode(code);
  m.reg.CreateKey(RegRoot::LocalMachine, key);
  for (const auto& [product, path] : clients)
    m.reg.SetValue(RegRoot::LocalMachine, key, RegValue::Sz(PackedInstallerCode(product), path));
  // The owner comes from the caller and is not worked out from the clients; a shared component is
  // passed an empty one.
  family.FItems.push_back({Text(kMachineRoot) + key + u"\\", Text(owner)});
}

// Registers one product in the places Windows Installer uses: the uninstall entry, then the
// Products, Features and Dependencies keys of the classes root, then the machine's UserData. Each
// place adds an item of its own, so a scan that misses one place can be told from a scan that
// misses another.
void AddMsiProduct(platform::FakeMachine& m, const TMsiProduct& p, TSourceFamily& family) {
  const Text owner = p.FFolder ? Text(p.FName) : Text();
  const Text packed = PackedInstallerCode(p.FCode);
  const Text entry = Text(kUninstallKey) + p.FCode;
  SetTexts(m, RegRoot::LocalMachine, entry,
           {{u"DisplayName", p.FName},
            {u"Publisher", p.FPublisher},
            {u"DisplayVersion", u"3.1.0"},
            {u"UninstallString", u"MsiExec.exe /X" + Text(p.FCode)}});
  m.reg.SetValue(RegRoot::LocalMachine, entry, RegValue::Dword(u"WindowsInstaller", 1));
  if (p.FFolder) {
    m.fs.AddFile(Text(p.FFolder) + p.FExe, "MZ");
    m.reg.SetValue(RegRoot::LocalMachine, entry, RegValue::Sz(u"InstallLocation", p.FFolder));
    m.reg.SetValue(RegRoot::LocalMachine, entry, RegValue::Sz(u"DisplayIcon", Text(p.FFolder) + p.FExe));
    family.FItems.push_back({Text(p.FFolder), owner});
  } else {
    // A runtime keeps its entry out of the list of programs.
    m.reg.SetValue(RegRoot::LocalMachine, entry, RegValue::Dword(u"SystemComponent", 1));
  }
  // Pushed for a runtime as well, with an empty owner: its entry exists but must not be handed to
  // a program.
  family.FItems.push_back({Text(kMachineRoot) + entry + u"\\", owner});

  const Text product = u"Installer\\Products\\" + packed;
  SetTexts(m, RegRoot::ClassesRoot, product, {{u"ProductName", p.FName}, {u"PackageCode", u"0AB1C2D3E4F5061728394A5B6C7D8E9F"}});
  family.FItems.push_back({Text(kClassesRoot) + product + u"\\", owner});
  const Text features = u"Installer\\Features\\" + packed;
  SetTexts(m, RegRoot::ClassesRoot, features, {{p.FFeature, u""}});
  // Names the feature's value inside the key, unlike the neighbouring items, which name whole
  // keys.
  family.FItems.push_back({Text(kClassesRoot) + features + u"\\ : " + p.FFeature, owner});
  // An ordinary product is found here by its code in braces. The runtime's key bears a provider
  // name without any product code, so the display name is what links the two.
  const Text dependency = u"Installer\\Dependencies\\" + Text(p.FFolder ? p.FCode : u"Microsoft.VS.VC_RuntimeMinimumVSU_amd64,v14");
  SetTexts(m, RegRoot::ClassesRoot, dependency, {{u"DisplayName", p.FName}, {u"Version", u"3.1.0"}});
  family.FItems.push_back({Text(kClassesRoot) + dependency + u"\\", owner});
  const Text properties = Text(kUserData) + u"Products\\" + packed;
  SetTexts(m, RegRoot::LocalMachine, properties + u"\\InstallProperties",
           {{u"DisplayName", p.FName},
            {u"Publisher", p.FPublisher},
            {u"DisplayVersion", u"3.1.0"},
            {u"LocalPackage", u"C:\\Windows\\Installer\\" + packed.substr(0, 6) + u".msi"},
            {u"UninstallString", u"MsiExec.exe /X" + Text(p.FCode)}});
  if (p.FFolder) m.reg.SetValue(RegRoot::LocalMachine, properties + u"\\InstallProperties", RegValue::Sz(u"InstallLocation", p.FFolder));
  // The item is the product's key; the values lie one level down, in InstallProperties.
  family.FItems.push_back({Text(kMachineRoot) + properties + u"\\", owner});
}

// ---- A package manager's library ----

// A package as the manager unpacks it: its tool and its manifest; answers its folder.
Text AddLibraryPackage(platform::FakeMachine& m, TextView library, TextView id, TextView tool, std::string toolBytes) {
  // The library path must end in a backslash. The id names the folder, the manifest file and the
  // id inside the manifest, so the three agree.
  const Text folder = Text(library) + Text(id) + u"\\";
  m.fs.AddFile(folder + u"tools\\" + Text(tool), std::move(toolBytes));
  m.fs.AddFile(folder + Text(id) + u".nuspec", "<?xml version=\"1.0\"?><package><metadata><id>" + TextToUtf8(id) +
                                                   "</id><version>14.1.0</version>"
                                                   "<authors>Quickgrep Authors</authors></metadata></package>");
  return folder;
}

}  // namespace

// Plays the same table twice, once as files and registry traces and once as the text of the list
// command. The framework appears in both but not in FPrograms, so a scan that lists it as a
// program can be noticed.
TSourceFamily AddStorePackages(platform::FakeMachine& m) {
  TSourceFamily family;
  Text list = u"\r\n";
  for (const TStorePackage& p : kStorePackages) {
    AddStorePackage(m, p, family);
    list += ListBlock(p);
    if (p.FExe) family.FPrograms.push_back(p.FDisplayName);
  }
  // Comes after the loop because the handler keeps the list as it is at this moment; blocks added
  // later would not reach it.
  PlayTheStoreListJob(m, list);
  return family;
}

// Registers the products first, then five components: three held by a single product and two held
// by a pair.
TSourceFamily AddInstallerProducts(platform::FakeMachine& m) {
  TSourceFamily family;
  for (const TMsiProduct& p : kMsiProducts) {
    AddMsiProduct(m, p, family);
    if (p.FFolder) family.FPrograms.push_back(p.FName);
  }
  const TMsiProduct& draw = kMsiProducts[0];
  const TMsiProduct& paint = kMsiProducts[1];
  const TMsiProduct& runtime = kMsiProducts[2];
  AddComponent(m, u"{1D2E3F40-5A6B-4C7D-8E9F-A0B1C2D3E4F5}", {{draw.FCode, Text(draw.FFolder) + draw.FExe}}, draw.FName,
               family);
  // What a component keeps need not be a file: this one holds a registry path with a numeric
  // prefix in place of the root's name.
  AddComponent(m, u"{2E3F4051-6B7C-4D8E-9FA0-B1C2D3E4F506}",
               {{draw.FCode, u"01:\\Software\\Lumen Graphics\\Lumen Draw\\Settings\\"}}, draw.FName, family);
  AddComponent(m, u"{3F405162-7C8D-4E9F-A0B1-C2D3E4F50617}", {{paint.FCode, Text(paint.FFolder) + paint.FExe}},
               paint.FName, family);
  // Shared: the maker's library both products install, and the runtime
  // library one of them carries in beside the runtime's own product.
  const Text library = u"C:\\Program Files\\Common Files\\Lumen Graphics\\lumencore.dll";
  m.fs.AddFile(library, "MZ");
  // Both products record the same path, so removing one must leave the component to the other;
  // hence no owner.
  AddComponent(m, u"{40516273-8D9E-4FA0-B1C2-D3E4F5061728}", {{draw.FCode, library}, {paint.FCode, library}}, u"",
               family);
  const Text runtimeLibrary = u"C:\\Windows\\System32\\msvcp140.dll";
  m.fs.AddFile(runtimeLibrary, "MZ");
  // Draw is a client here although the file lies in the system folder, so being named in a
  // component is not enough to own it.
  AddComponent(m, u"{51627384-9EAF-40B1-C2D3-E4F506172839}", {{runtime.FCode, runtimeLibrary}, {draw.FCode, runtimeLibrary}},
               u"", family);
  return family;
}
TSourceFamily AddPlatformLibrariesAndPortableCopies(platform::FakeMachine& m) {
  TSourceFamily family;
  // Leaves FKnownMiss at false. Items their owner does not find yet are pushed by hand with true
  // instead.
  const auto own = [&family](Text item, TextView owner) { family.FItems.push_back({std::move(item), Text(owner)}); };

  // A game platform's client and a game of its library.
  const Text steam = u"C:\\Program Files (x86)\\Steam\\";
  m.fs.AddFile(steam + u"steam.exe", "MZ");
  m.fs.AddFile(steam + u"uninstall.exe", "MZ");
  const Text clientEntry = u"SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam";
  SetTexts(m, RegRoot::LocalMachine, clientEntry,
           {{u"DisplayName", u"Steam"},
            {u"DisplayIcon", steam + u"steam.exe"},
            {u"UninstallString", steam + u"uninstall.exe"},
            {u"Publisher", u"Valve Corporation"}});
  m.fs.AddFile(u"C:\\Users\\User\\AppData\\Local\\Steam\\htmlcache\\index", "x");
  // Items nest from here on: the client owns this folder, yet the games inside it have owners of
  // their own and the library folder between them has none.
  own(steam, u"Steam");
  own(Text(kMachineRoot) + clientEntry + u"\\", u"Steam");
  own(u"C:\\Users\\User\\AppData\\Local\\Steam\\", u"Steam");
  const Text game = steam + u"steamapps\\common\\Half Orbit 2\\";
  m.fs.AddFile(game + u"orbit.exe", "MZ");
  const Text gameEntry = Text(kUninstallKey) + u"Steam App 220";
  // The uninstall command runs the client's steam.exe, so the entry mentions a file of another
  // program. InstallLocation is the value that leads to the game's own folder.
  SetTexts(m, RegRoot::LocalMachine, gameEntry,
           {{u"DisplayName", u"Half Orbit 2"},
            {u"Publisher", u"Orbit Studios"},
            {u"InstallLocation", game.substr(0, game.size() - 1)},
            {u"UninstallString", u"\"" + steam + u"steam.exe\" steam://uninstall/220"}});
  own(game, u"Half Orbit 2");
  // Not found yet: the admission test refuses the game its entry, whose name says nothing of it.
  family.FItems.push_back({Text(kMachineRoot) + gameEntry + u"\\", u"Half Orbit 2", true});
  // The first game of the series, found by its folder only; each game has its desktop link.
  const Text first = steam + u"steamapps\\common\\Half Orbit\\";
  m.fs.AddFile(first + u"orbit.exe", "MZ");
  // This name is the beginning of "Half Orbit 2", so a loose comparison would mix up the two
  // games' folders and links.
  own(first, u"Half Orbit");
  // The first pair spells out its type so that the second can be plain braces. The id 220 is the
  // one in the uninstall entry above; 210 has no such entry.
  for (const auto& [name, id] : {std::pair<TextView, TextView>{u"Half Orbit", u"210"}, {u"Half Orbit 2", u"220"}}) {
    const Text url = u"C:\\Users\\User\\Desktop\\" + Text(name) + u".url";
    m.fs.AddFile(url, "[InternetShortcut]\r\nURL=steam://rungameid/" + TextToUtf8(id) + "\r\n");
    own(url, name);
  }
  // What every game of the library uses.
  m.fs.AddFile(steam + u"steamapps\\common\\Steamworks Shared\\_CommonRedist\\vcredist.exe", "MZ");
  own(steam + u"steamapps\\common\\Steamworks Shared\\", u"");
  // Two games and the shared folder lie below this one, so giving it to either game would take the
  // other along.
  own(steam + u"steamapps\\common\\", u"");

  // A package manager and a package of its library.
  const Text choco = u"C:\\ProgramData\\chocolatey\\";
  // The value has no closing backslash, unlike the folder item. The environment key is shared by
  // the whole system, so the item further down names this one value.
  m.reg.SetValue(RegRoot::LocalMachine, u"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment",
                 RegValue::Sz(u"ChocolateyInstall", u"C:\\ProgramData\\chocolatey", platform::RegType::ExpandSz));
  m.fs.AddFile(choco + u"choco.exe", "MZ");
  own(choco, u"Chocolatey");
  own(u"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment\\ : ChocolateyInstall",
      u"Chocolatey");
  // The package belongs to itself under its id, although its folder lies inside the one Chocolatey
  // owns.
  own(AddLibraryPackage(m, choco + u"lib\\", u"quickgrep", u"quickgrep.exe", "MZ"), u"quickgrep");
  // The package that installs it, as a meta-package and its installer package
  // come. Known miss: that package is not listed (its id reads as a file
  // name), so its folder goes to nobody, and certainly not to its sibling.
  own(AddLibraryPackage(m, choco + u"lib\\", u"quickgrep.install", u"chocolateyInstall.ps1", "Install-ChocolateyPackage"),
      u"");
  own(choco + u"lib\\", u"");

  // The portable-apps platform on the system drive and an app it manages.
  const Text portableRoot = u"C:\\PortableApps\\";
  const Text platformFolder = portableRoot + Text(kPortablePlatformFolder) + u"\\";
  m.fs.AddFile(platformFolder + u"PortableAppsPlatform.exe", "MZ");
  own(platformFolder, kPortablePlatformProduct);
  const Text gimp = portableRoot + u"GimpPortable\\";
  m.fs.AddFile(gimp + u"GimpPortable.exe", "MZ");
  m.fs.AddFile(gimp + u"App\\AppInfo\\appinfo.ini",
               "[Details]\r\nName=GIMP Portable\r\nPublisher=The GIMP Team\r\n[Version]\r\nDisplayVersion=2.10.36\r\n");
  // The expected name is neither the "GIMP Portable" of the ini file nor the folder's
  // "GimpPortable", but the name without its portable part.
  own(gimp, u"Gimp");
  own(portableRoot, u"");

  // Portable copies: a folder the user keeps them in on the desktop, and a
  // download reached by a shortcut.
  const Text desktop = u"C:\\Users\\User\\Desktop\\";
  m.fs.AddFile(desktop + u"Portable\\Portable Audacity\\audacity.exe", "MZ");
  own(desktop + u"Portable\\Portable Audacity\\", u"Audacity");
  own(desktop + u"Portable\\", u"");
  const Text downloaded = u"C:\\Users\\User\\Downloads\\FileZillaPortable\\";
  m.fs.AddFile(downloaded + u"filezilla.exe", "MZ");
  const Text link = desktop + u"FileZilla Portable.lnk";
  (void)m.links.Write(link, platform::ShellLinkInfo{downloaded + u"filezilla.exe", u"", u""});
  // The link goes to the program it starts, while the desktop folder holding it goes to nobody.
  own(link, u"FileZilla");
  family.FItems.push_back({downloaded, u"FileZilla", true});  // known miss: only the link and its target go to it
  // A copy the user keeps of a program that is also installed is not the
  // installed program's: removing that must leave the copy.
  m.fs.AddFile(desktop + u"Portable\\Portable Acme Writer\\acmewriter.exe", "MZ");
  // No installed Acme Writer is added here, and the copy is not in FPrograms; a test of this case
  // has to bring the installed program itself.
  own(desktop + u"Portable\\Portable Acme Writer\\", u"");
  // Desktop and Downloads hold things of several programs and of the user, so no program may claim
  // them whole.
  own(desktop, u"");
  own(u"C:\\Users\\User\\Downloads\\", u"");

  // The names expected in the scan. The quickgrep.install package and the Acme Writer copy are
  // left out on purpose, as their items have no owner.
  family.FPrograms = {u"Steam", u"Half Orbit 2", u"Half Orbit", u"Chocolatey", u"quickgrep",
                      Text(kPortablePlatformProduct), u"Gimp", u"Audacity", u"FileZilla"};
  return family;
}

}  // namespace packaged_sources
