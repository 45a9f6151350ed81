// The browser policy, feature-control, tracing, notification and suggestion
// passes over a fake machine.
#include "engine/discovery/OfferWatchFixture.h"
#include "engine/discovery/browser/BrowserPasses.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/paths/PathElements.h"

namespace {

using platform::RegRoot;

constexpr const char16_t* kPolicies = u"SOFTWARE\\Microsoft\\Internet Explorer\\Low Rights\\ElevationPolicy\\";

class BrowserPasses : public OfferWatchTest {
 protected:
  void SetUp() override {
    OfferWatchTest::SetUp();
    FQuartz = AddQuartzline();
  }
  void AddPolicy(TextView id, TextView appPath) {
    AddKey(RegRoot::LocalMachine, kPolicies + Text(id), {{u"AppPath", Text(appPath).c_str()}, {u"Policy", u"3"}});
  }
  static Text PolicyItem(TextView id) { return u"HKEY_LOCAL_MACHINE\\" + Text(kPolicies) + Text(id) + u"\\"; }
  TApp* FQuartz = nullptr;
};

TEST_F(BrowserPasses, AProgramFilesPathIsNamedByItsFirstOneOrTwoFolders) {
  const std::pair<Text, Text> cases[] = {
      {u"C:\\Program Files\\VLC\\Media Player\\", u"VLC Media Player"},
      {u"C:\\Program Files (x86)\\Zzqxv\\Krita\\bin\\", u"Krita"},
      {u"C:\\Program Files\\Krita\\Zzqxv\\", u"Krita"},
      {u"C:\\Program Files\\Zzqxv\\", u""},
      {u"C:\\Tools\\Krita\\", u""},
  };
  for (const auto& [path, expected] : cases)
    EXPECT_EQ(GetAppNameFromProgramFilesPath(path), expected) << TextToUtf8(path);
}

TEST_F(BrowserPasses, ElevationPoliciesGoToTheOwnerOfTheirFolderOrMakeAProgram) {
  m.fs.AddFile(u"C:\\Program Files\\Darktable\\darktable.exe", "MZ");
  AddPolicy(u"{1}", u"C:\\Program Files\\Quartzline\\quartzline.exe");
  AddPolicy(u"{2}", u"C:\\Program Files\\Darktable\\darktable.exe");
  AddPolicy(u"{3}", u"C:\\Program Files\\Darktable\\helper.exe");  // the same folder: one program
  AddPolicy(u"{4}", u"C:\\Program Files\\Shotcut\\shotcut.exe");   // gone: a leftover
  AddPolicy(u"{5}", u"C:\\Windows\\System32\\Krita.exe");
  AddPolicy(u"{6}", u"C:\\Program Files\\Internet Explorer\\Krita\\krita.exe");
  AddPolicy(u"{7}", u"C:\\Program Files\\Common Files\\Microsoft Shared\\Krita\\krita.exe");
  FindApps_Registry_IE_ElevationPolicy();

  EXPECT_TRUE(FQuartz->HasData(PolicyItem(u"{1}"), 0));
  TApp* darktable = OneApp(u"Darktable");
  ASSERT_NE(darktable, nullptr);
  EXPECT_TRUE(darktable->HasData(PolicyItem(u"{2}"), 0));
  EXPECT_TRUE(FastSameText(darktable->MainAppDir(), u"c:\\program files\\darktable\\"));
  EXPECT_NE(darktable->AppType(), TAppType::appLeftover);
  TApp* shotcut = OneApp(u"Shotcut");
  ASSERT_NE(shotcut, nullptr);
  EXPECT_EQ(shotcut->AppType(), TAppType::appLeftover);
  EXPECT_TRUE(AppsNamed(u"Krita").empty());
  for (const char16_t* id : {u"{5}", u"{6}", u"{7}"}) EXPECT_FALSE(Offered(PolicyItem(id))) << TextToUtf8(id);
}

// Neither the publisher setter (no known publisher) nor the main-folder
// setter (the folder is the executable) takes the program: it never shows in
// a list, so it must not hold the policy key either.
TEST_F(BrowserPasses, AProgramNoSetterListedIsDroppedWithItsKey) {
  m.fs.AddFile(u"C:\\Program Files\\Kdenlive\\kdenlive.exe", "MZ");
  AddPolicy(u"{8}", u"C:\\Program Files\\Kdenlive\\kdenlive.exe\\");
  FindApps_Registry_IE_ElevationPolicy();
  EXPECT_TRUE(AppsNamed(u"Kdenlive").empty());
  EXPECT_FALSE(GLOB_AllAddedParentPaths->Exists(FastLowerCase(PolicyItem(u"{8}"))));
  EXPECT_FALSE(GLOB_AllAddedParentPaths->Exists(FastLowerCase(TrimTrailingBackslashes(PolicyItem(u"{8}")))));
}

TEST_F(BrowserPasses, FeatureControlValuesNameExecutablesButNotHosts) {
  const Text key = u"SOFTWARE\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";
  AddKey(RegRoot::LocalMachine, key,
         {{u"quartzline.exe", u"11000"}, {u"svchost.exe", u"1"}, {u"dllhost.exe", u"1"}, {u"MicrosoftEdge.exe", u"1"}});
  FindApps_Registry_FeatureControl();
  EXPECT_TRUE(Offered(u"FEATURE_BROWSER_EMULATION\\ : quartzline.exe <FindApps_Registry_FeatureControl> taken"));
  for (const char16_t* name : {u"svchost", u"dllhost", u"MicrosoftEdge"}) EXPECT_FALSE(Offered(name)) << TextToUtf8(name);
}

TEST_F(BrowserPasses, TracingKeysAreTriedByTheirExecutableName) {
  for (const char16_t* name : {u"quartzline_RASAPI32", u"msquartz_RASMANCS", u"quartzline", u"RASAPI32"})
    AddKey(RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Tracing\\" + Text(name), {{u"EnableFileTracing", u"0"}});
  FindApps_Registry_Tracing();
  EXPECT_TRUE(FQuartz->HasData(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Tracing\\quartzline_RASAPI32\\", 0));
  for (const char16_t* name : {u"msquartz", u"Tracing\\quartzline\\", u"Tracing\\RASAPI32\\"})
    EXPECT_FALSE(Offered(name)) << TextToUtf8(name);
}

TEST_F(BrowserPasses, NotifyIconsOfKnownFoldersAreTriedByTheirFileName) {
  const Text key = u"Control Panel\\NotifyIconSettings\\";
  AddKey(RegRoot::CurrentUser, key + u"1", {{u"ExecutablePath", u"{6D809377-6AF0-444B-8957-A3773F02200E}\\Quartzline\\quartzline.exe"}});
  AddKey(RegRoot::CurrentUser, key + u"2", {{u"ExecutablePath", u"C:\\Program Files\\Quartzline\\quartzline.exe"}});
  AddKey(RegRoot::CurrentUser, key + u"3", {{u"ExecutablePath", u"C:\\Windows\\explorer.exe"}});
  FindApps_Registry_NotifyIconSettings();
  EXPECT_TRUE(Offered(key + u"1\\ <FindApps_Registry_NotifyIconSettings-1> taken"));
  EXPECT_TRUE(Offered(key + u"2\\ <FindApps_Registry_NotifyIconSettings-2> taken"));
  EXPECT_FALSE(Offered(key + u"3\\"));
}

TEST_F(BrowserPasses, SuggestedAppsAreTriedAsPackageThenNameThenNameWithoutCompany) {
  const Text key = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\ContentDeliveryManager\\SuggestedApps\\";
  AddKey(RegRoot::CurrentUser, key,
         {{u"Quartzline_8wekyb3d8bbwe", u"1"}, {u"Zorbsoft.IncQzxtool_9abc", u"1"}, {u"Microsoft.Quartz_8wekyb3d8bbwe", u"1"}});
  FindApps_Registry_SuggestedApps();
  const Text item = u"HKEY_CURRENT_USER\\" + key + u" : ";
  EXPECT_TRUE(Offered(item + u"Quartzline_8wekyb3d8bbwe <FindApps_Registry_SuggestedApps-2> taken"));
  EXPECT_TRUE(Offered(item + u"Zorbsoft.IncQzxtool_9abc <FindApps_Registry_SuggestedApps-1>"));
  EXPECT_TRUE(Offered(item + u"Zorbsoft.IncQzxtool_9abc <FindApps_Registry_SuggestedApps-2>"));
  // After the publisher's "." and without the company word in front.
  EXPECT_TRUE(std::any_of(GLOB_FindAdd_NoHits->begin(), GLOB_FindAdd_NoHits->end(), [](const TAddDataIfExistsData& miss) {
    return miss.CallerID == u"FindApps_Registry_SuggestedApps-3" && miss.ExistingData == u"Qzxtool";
  }));
  EXPECT_FALSE(Offered(u"Microsoft.Quartz"));
}

TEST_F(BrowserPasses, MenuAudioProtocolAndDeviceHandlerKeysGoToTheirPrograms) {
  AddKey(RegRoot::CurrentUser, u"SOFTWARE\\Microsoft\\Internet Explorer\\MenuExt\\Send to Quartzline",
         {{u"", u"C:\\Program Files\\Quartzline\\send.htm"}});
  AddKey(RegRoot::CurrentUser, u"SOFTWARE\\Microsoft\\Internet Explorer\\MenuExt\\Windows Tool",
         {{u"", u"C:\\Windows\\web\\tool.htm"}});
  AddKey(RegRoot::CurrentUser,
         u"SOFTWARE\\Microsoft\\Internet Explorer\\LowRegistry\\Audio\\PolicyConfig\\PropertyStore\\a1b2",
         {{u"", u"{0.0.0.00000000}.{1}|\\Device\\HarddiskVolume3\\Program Files\\Quartzline\\quartzline.exe%b{2}"}});
  AddKey(RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Internet Explorer\\ProtocolExecute\\quartzline", {{u"WarnOnOpen", u"0"}});
  AddKey(RegRoot::LocalMachine,
         u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\AutoplayHandlers\\EventHandlers\\WPD\\Camera\\Import",
         {{u"QuartzlineAutoplayHandler", u""}, {u"MSWPDShellNamespaceHandler", u""}, {u"{ABC}", u""}});
  FindApps_Registry_IE_MenuExt();
  FindApps_Registry_IE_AudioPolicy();
  FindApps_Registry_IE_ProtocolExecute();
  FindApps_Registry_EventHandlersWPD();
  EXPECT_TRUE(Offered(u"MenuExt\\Send to Quartzline\\ <FindApps_Registry_IE_MenuExt> taken"));
  EXPECT_FALSE(Offered(u"Windows Tool"));
  EXPECT_TRUE(Offered(u"PropertyStore\\a1b2\\ <FindApps_Registry_IE_AudioPolicy> taken"));
  EXPECT_TRUE(Offered(u"ProtocolExecute\\quartzline\\ <FindApps_Registry_IE_ProtocolExecute> taken"));
  EXPECT_TRUE(Offered(u"Import\\ : QuartzlineAutoplayHandler <FindApps_Registry_EventHandlersWPD-1> taken"));
  EXPECT_FALSE(Offered(u"MSWPD"));
  EXPECT_FALSE(Offered(u"{ABC}"));
}

}  // namespace
