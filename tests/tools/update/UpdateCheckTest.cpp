// The update check against fake transports: the reply's reading, the
// footer's two clicks, and the fall-back chain with its file route.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "ui/mainwindow/MainFormFixture.h"
#include "platform/fake/FakeNetwork.h"
#include "tools/update/UpdateCheck.h"

namespace {

using formstest::kProgramFolder;
using platform::FakeNetwork;

// Drives the update check through the main form's footer and through its download functions, with
// a fake network in place of the real one. A test sets replies per transport and address, and the
// fake records the calls, so both the outcome and the order of the transports can be checked. A
// version reply is text with the number in brackets, which the footer then compares with the
// running version, 2.1. When the HTTPS request brings nothing usable, the chain goes on to the
// other openers, the HTTP client and curl. The last tests hold the request open to watch the
// window while the check waits.
constexpr TextView kTempDir = u"C:\\Users\\Ann\\AppData\\Local\\Temp\\";
const std::u16string kPage(kVersionPageUrl);

class UpdateCheckTest : public formstest::MainFormTest {
 protected:
  UpdateCheckTest() {
    FMachine.env.Set(u"TEMP", Text(kTempDir));
    FMachine.fs.AddFolder(kTempDir);
    FMachine.fs.AddFolder(u"C:\\ProgramData");
    FPrevious = platform::SetCurrentNetwork(&FNet);
  }
  // The body runs before the members are destroyed, so the earlier network is back in place before
  // FNet goes away.
  ~UpdateCheckTest() override { platform::SetCurrentNetwork(FPrevious); }

  // Shares the machine's file system, so a file that a transport writes is the one the size and
  // existence checks see.
  FakeNetwork FNet{FMachine.fs};
  platform::Network* FPrevious = nullptr;
};

TEST(UpdateCheckTextTest, TheVersionStandsBetweenTheBrackets) {
  // A pair of brackets alone is not enough: the fourth reply has both, yet the long text between
  // them is refused. Blanks inside the brackets are dropped, as "[ 2.10 ]" shows.
  struct Case {
    TextView reply;
    bool found;
    TextView version;
  } const cases[] = {
      {u"Latest: [ 2.10 ]", true, u"2.10"},
      {u"[2.1]", true, u"2.1"},
      {u"\r\n  <p>[2.0.5]</p>", true, u"2.0.5"},
      {u"[ 2.2 and then a long tail of text without its bracket ]", false, u""},
      {u"[2.2", false, u""},
      {u"2.2]", false, u""},
      {u"", false, u""},
  };
  for (const Case& c : cases) {
    Text version;
    EXPECT_EQ(ParseLatestVersion(c.reply, version), c.found) << TextToUtf8(c.reply);
    // After a failed parse the content of version is left unchecked, so callers should go by the
    // return value.
    if (c.found) {
      EXPECT_EQ(version, c.version);
    }
  }
}

TEST(UpdateCheckTextTest, TheHttpsRequestTakesTheHostAndObjectOfTheAddress) {
  struct Case {
    TextView url;
    bool ok;
    TextView host, object;
  } const cases[] = {
      {u"https://www.sweepnova.com/version.php?v=2.1", true, u"www.sweepnova.com", u"/version.php?v=2.1"},
      {u" http://example.org/a/b ", true, u"example.org", u"/a/b"},
      {u"www.example.org/", true, u"www.example.org", u"/"},
      {u"https://example.org", false, u"", u""},
      {u"no-dot/path", false, u"", u""},
  };
  for (const Case& c : cases) {
    Text host, object;
    EXPECT_EQ(SplitSecureUrl(c.url, host, object), c.ok) << TextToUtf8(c.url);
    if (!c.ok) continue;
    EXPECT_EQ(host, c.host);
    EXPECT_EQ(object, c.object);
  }
  EXPECT_EQ(TrimCharSetFromEnds(u" :/host:/ ", u" :/"), u"host");
  // Text made up entirely of the trimmed characters has to end as empty, without running past
  // either end.
  EXPECT_EQ(TrimCharSetFromEnds(u"::", u":"), u"");
}

TEST(UpdateCheckTextTest, TheFlagLadderNeverWeakensTheConnection) {
  namespace f = platform::inetflag;
  // Also keeps the loop below from passing on an empty ladder, where it would check nothing.
  ASSERT_EQ(OpenUrlFlagLadder().size(), 8u);
  for (const uint32_t flags : OpenUrlFlagLadder()) {
    // The two certificate flags are joined into one mask, so a set that carries either of them
    // fails.
    EXPECT_EQ(flags & (f::IgnoreCertCnInvalid | f::IgnoreCertDateInvalid), 0u) << std::hex << flags;
    EXPECT_EQ(flags & f::IgnoreRedirectToHttp, 0u) << std::hex << flags;
  }
}

TEST_F(UpdateCheckTest, TheFooterShowsTheOutcomeOfTheCheck) {
  // The version parts are compared as numbers: 2.10 is newer than 2.1, though as decimals the two
  // would be equal. An older reply such as 2.0.5 still reads as the latest version, never as an
  // offer to go back.
  struct Case {
    std::string reply;
    TextView footer;  // empty: the error message instead
  } const cases[] = {
      {"Latest: [ 2.10 ]", u"Version: 2.1 - Latest version is: 2.10"},
      {"[2.1]", u"Version: 2.1 - This is the latest version"},
      {"[2.0.5]", u"Version: 2.1 - This is the latest version"},
      {"[ 2.2", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    // A new form for each reply, because a second click on the same form opens the site and checks
    // nothing.
    TMainForm& form = Create();
    const Text before = form.lblFooter->Caption();
    FHost.Messages.clear();
    FNet.secure[kPage] = c.reply;
    form.lblFooterClick();
    if (c.footer.empty()) {
      EXPECT_EQ(form.lblFooter->Caption(), before);
      ASSERT_EQ(FHost.Messages.size(), 1u);
      EXPECT_EQ(FHost.Messages[0].substr(0, 60), u"Failed to retrieve what is the currently latest version. Ple");
      EXPECT_NE(FHost.Messages[0].find(u"sweepnova.com to check"), Text::npos);
    } else {
      EXPECT_EQ(form.lblFooter->Caption(), c.footer);
      EXPECT_TRUE(FHost.Messages.empty());
    }
  }
  EXPECT_EQ(FNet.agents.front(), u"Mozilla/5.0 (Windows; (sweepnova:2.1))");
}

TEST_F(UpdateCheckTest, TheSecondClickOpensTheSiteWithoutARequest) {
  for (const bool succeeded : {true, false}) {
    TMainForm& form = Create();
    FNet.calls.clear();
    FNet.browsed.clear();
    // The replies outlive the form, so without this the failing round would still find "[2.1]"
    // from the round before.
    FNet.secure.clear();
    if (succeeded) FNet.secure[kPage] = "[2.1]";
    form.lblFooterClick();
    const size_t requests = FNet.calls.size();
    // Only a lower bound, as a failing check goes through several transports while a successful
    // one may need a single request.
    EXPECT_GE(requests, 1u);
    form.lblFooterClick();
    EXPECT_EQ(FNet.calls.size(), requests) << "no request on the second click";
    // Exactly one address: the first click opened nothing, whether the check succeeded or failed.
    EXPECT_EQ(FNet.browsed, std::vector<std::u16string>{u"https://www.sweepnova.com/"});
  }
}

TEST_F(UpdateCheckTest, ADebuggerAnswersWithoutARequest) {
  TMainForm& form = Create();
  // No reply is set in this test, so the "latest version" text below cannot come from the network.
  FMachine.debugging.SetAttached(true);
  form.lblFooterClick();
  EXPECT_TRUE(FNet.calls.empty());
  EXPECT_EQ(form.lblFooter->Caption(), u"Version: 2.1 - This is the latest version");
}

TEST_F(UpdateCheckTest, ARelativeTargetIsRefusedBeforeAnyTransport) {
  // Four ways to miss a full file path: a bare name, a path without a drive, a drive without a
  // backslash, and a drive root that names no file.
  for (const TextView name : {u"reply.tmp", u"\\x\\reply.tmp", u"C:reply.tmp", u"C:\\"}) {
    EXPECT_FALSE(DownloadUrlToFile_Failsafe(kVersionPageUrl, name, kVersionCheckAgent, kProgramFolder));
  }
  EXPECT_TRUE(FNet.calls.empty());
}

TEST_F(UpdateCheckTest, AFileOfFourBytesBringsTheNextTransport) {
  const Text file = Text(kTempDir) + u"page.txt";
  // The HTTPS request does deliver these four bytes, but a file this short counts as a failure and
  // the direct opener is tried.
  FNet.secure[kPage] = "abcd";
  FNet.openDirect[kPage] = "[2.3] and more";
  EXPECT_TRUE(DownloadUrlToFile_Failsafe(kVersionPageUrl, file, kVersionCheckAgent, kProgramFolder));
  EXPECT_EQ((std::vector<std::string>{"secure", "open-direct"}), FNet.calls);
  // The length of "[2.3] and more" alone. 18 would mean that the second download had been appended
  // to the first four bytes.
  EXPECT_EQ(GetFileSize64(file), 14);
  EXPECT_EQ(GetFileSize64(u"C:\\x"), -1);
  EXPECT_EQ(GetFileSize64(Text(kTempDir) + u"missing.txt"), -1);
}

TEST_F(UpdateCheckTest, TheTextChainFallsBackUntilAReplyComes) {
  // The HTTPS request gets nothing, the proxied opener only blanks.
  FNet.openPreconfigured[kPage] = "  \r\n ";
  FNet.openDirect[kPage] = "[2.2]";
  Text reply;
  EXPECT_TRUE(DownloadUrl_Failsafe(kVersionPageUrl, reply, kVersionCheckAgent, kProgramFolder));
  EXPECT_EQ(reply, u"[2.2]");
  // Only the two ends of the call log are checked, since the opener may try several flag sets in
  // between.
  EXPECT_EQ(FNet.calls.front(), "secure");
  EXPECT_EQ(FNet.calls.back(), "open-direct");
  // The text opener reads fresh twice before it climbs the ladder.
  namespace f = platform::inetflag;
  ASSERT_GE(FNet.openFlags.size(), 1u);
  EXPECT_EQ(FNet.openFlags[0], f::Reload | f::NoCacheWrite | f::PragmaNoCache);
}

TEST_F(UpdateCheckTest, TheOpenerClimbsTheLadderUntilAFlagSetOpens) {
  FNet.refusedFlags = {platform::inetflag::Reload | platform::inetflag::NoCacheWrite |
                       platform::inetflag::PragmaNoCache};
  // Refuses every set but the last: with eight sets, i runs from 0 to 6. The opener therefore has
  // to climb the whole ladder.
  for (size_t i = 0; i + 1 < OpenUrlFlagLadder().size(); ++i) FNet.refusedFlags.insert(OpenUrlFlagLadder()[i]);
  FNet.openPreconfigured[kPage] = "[2.2]";
  Text reply;
  EXPECT_TRUE(DownloadString_InternetOpenUrl(kVersionPageUrl, reply, kVersionCheckAgent,
                                             platform::ProxyMode::Preconfigured));
  EXPECT_EQ(reply, u"[2.2]");
  EXPECT_EQ(FNet.openFlags.back(), 0u) << "the last set, no flags, opened";
}

TEST_F(UpdateCheckTest, TheFileRouteReadsTheDownloadAndRemovesIt) {
  // Never through the user's temp folder, which an unelevated process could fill or link elsewhere.
  FMachine.fs.DenyAccess(kTempDir);
  // Only the HTTP client has a reply, so the chain has to reach the route that downloads to a file
  // and reads it back.
  FNet.httpClient[kPage] = "Latest: [2.4]\nthanks";
  Text reply;
  EXPECT_TRUE(DownloadUrl_Failsafe(kVersionPageUrl, reply, kVersionCheckAgent, kProgramFolder));
  // Reading the file back goes line by line: the single "\n" becomes "\r\n", and the last line
  // gains a line end that the reply did not have.
  EXPECT_EQ(reply, u"Latest: [2.4]\r\nthanks\r\n");
  EXPECT_EQ(FNet.calls.back(), "http");
  std::vector<platform::FileEntry> left;
  (void)FMachine.fs.ListFolder(u"C:\\ProgramData\\Sweepnova Scripts", u"DownloadUrl_Failsafe_*", left);
  EXPECT_TRUE(left.empty()) << "the temporary file is gone";
}

TEST_F(UpdateCheckTest, CurlRunsBesideTheProgramUnelevated) {
  const Text curl = Text(kProgramFolder) + u"curl\\curl.exe";
  FMachine.fs.AddFile(curl, "MZ");
  const Text file = Text(kTempDir) + u"page.txt";
  // Plays curl's part: the output file appears as the process starts. No network reply is set, so
  // the download can succeed only through this file.
  FMachine.procs.onStart = [&](const platform::StartRequest&, uint32_t) -> std::optional<uint32_t> {
    FMachine.fs.AddFile(file, "[2.5]");
    return 0;
  };
  EXPECT_TRUE(DownloadUrlToFile_Failsafe(kVersionPageUrl, file, kVersionCheckAgent, kProgramFolder));
  ASSERT_EQ(FMachine.procs.started.size(), 1u);
  EXPECT_EQ(FMachine.procs.started[0].application, curl);
  // Both paths are quoted because they may contain spaces, and the program's own path comes first.
  EXPECT_EQ(FMachine.procs.started[0].commandLine,
            u"\"" + curl + u"\" -o \"" + file + u"\" https://www.sweepnova.com/version.php?v=2.1");
  EXPECT_TRUE(FMachine.procs.started[0].hidden);
  EXPECT_TRUE(FMachine.procs.shellStarted.empty()) << "no elevation";
  // A target folder that does not exist runs nothing.
  EXPECT_FALSE(DownloadFile_Curl(kVersionPageUrl, u"C:\\Nowhere\\page.txt", kProgramFolder));
  // Still the one start from the successful download above, so the second call started no process.
  EXPECT_EQ(FMachine.procs.started.size(), 1u);
}

TEST_F(UpdateCheckTest, OnlyWebAddressesReachTheBrowser) {
  // The blanks around the address are removed before it reaches the browser; the local path and
  // the file address below are dropped.
  OpenURL(u"  https://www.sweepnova.com/  ");
  OpenURL(u"C:\\Windows\\System32\\calc.exe");
  OpenURL(u"file:///C:/x");
  EXPECT_EQ(FNet.browsed, std::vector<std::u16string>{u"https://www.sweepnova.com/"});
}

// The HTTPS request of a network that hangs until the test lets it answer
// "[2.2]"; the check's own thread waits in it.
class HangingNetwork : public FakeNetwork {
 public:
  using FakeNetwork::FakeNetwork;
  bool SecureGet(std::u16string_view, std::u16string_view, std::u16string_view,
                 const platform::ChunkSink& sink) override {
    std::unique_lock<std::mutex> lock(FLock);
    // The condition is tested under the lock, so a release that came before the request is not
    // missed and a stray wake-up does not let it through.
    FChanged.wait(lock, [this] { return FReleased; });
    sink("[2.2]");
    // Set only after the sink has returned, because Release takes this flag as the sign that the
    // reply has been handed over.
    FAnswered = true;
    FChanged.notify_all();
    return true;
  }
  // Lets the request answer and waits until it has: the check's thread then
  // touches nothing of the test's.
  void Release() {
    std::unique_lock<std::mutex> lock(FLock);
    FReleased = true;
    FChanged.notify_all();
    // Waiting gives up the lock, which lets the request go on. A request must be under way or
    // still to come, otherwise this never returns.
    FChanged.wait(lock, [this] { return FAnswered; });
  }

 private:
  std::mutex FLock;
  std::condition_variable FChanged;
  bool FReleased = false, FAnswered = false;
};

class UpdateCheckWaitTest : public UpdateCheckTest {
 protected:
  // The base constructor has already installed FNet, so this call replaces it with the hanging
  // network for the whole test.
  UpdateCheckWaitTest() { platform::SetCurrentNetwork(&FHanging); }
  // Runs before FHanging is destroyed, so the check's thread is not left waiting on a mutex and
  // condition that are gone.
  ~UpdateCheckWaitTest() override { FHanging.Release(); }
  HangingNetwork FHanging{FMachine.fs};
};

// While the transports try, the footer says so and the window takes its
// messages; a check the user leaves ends without a word.
TEST_F(UpdateCheckWaitTest, TheFooterSaysAtOnceThatItChecksAndLeavingEndsQuietly) {
  TMainForm& form = Create();
  std::vector<Text> seen;
  // Called from inside lblFooterClick while it waits. It notes the caption first and then closes,
  // so the first entry shows what the user sees during the check.
  FHost.OnProcessMessages = [&] {
    seen.push_back(form.lblFooter->Caption());
    form.FAppClosing = true;  // the user closes the window
  };
  form.lblFooterClick();
  ASSERT_FALSE(seen.empty()) << "the window's messages are taken during the check";
  EXPECT_EQ(seen.front(), u"Version 2.1 - Checking for the latest version ...");
  EXPECT_TRUE(FHost.Messages.empty()) << "no failure said after the user left";
}

// A network that never answers fails the check within its time limit.
TEST_F(UpdateCheckWaitTest, ACheckWithoutAnswerFailsWithinItsTimeLimit) {
  TMainForm& form = Create();
  const Text before = form.lblFooter->Caption();
  const uint64_t start = FMachine.time.TickCount64();
  // Time moves only through the fake clock, 500 a round, so ten rounds make 5000 and the limit is
  // reached without a real wait.
  FHost.OnProcessMessages = [&] { FMachine.time.Advance(500); };
  form.lblFooterClick();
  const uint64_t waited = FMachine.time.TickCount64() - start;
  EXPECT_LE(waited, 10000u);
  // The lower bound matters as well: a check that gave up at once would also show the failure
  // message.
  EXPECT_GE(waited, 5000u);
  ASSERT_EQ(FHost.Messages.size(), 1u);
  EXPECT_EQ(FHost.Messages[0].substr(0, 24), u"Failed to retrieve what ");
  EXPECT_EQ(form.lblFooter->Caption(), before) << "the version line again";
}

}  // namespace
