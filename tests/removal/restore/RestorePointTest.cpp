/*
 * Checks how a restore point is requested for a removal, against a fake machine that records each
 * system call and can be told to fail at a chosen step. Three ways exist, the restore client, WMI
 * and WBEM, and the removal's step falls through from one to the next until one succeeds. Each
 * test sets switches in `restore`, runs one way or the whole step, then compares the recorded
 * calls and the logged lines. Both records only grow, so a test that runs several cases resets the
 * fake and clears the log before each.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/fake/FakeMachine.h"
#include "removal/restore/ComOnce.h"
#include "removal/restore/RestorePointForRemoval.h"
#include "removal/restore/RestoreStatusTexts.h"
#include "removal/restore/SystemRestoreWays.h"

namespace {

using platform::AutomationError;
using platform::FakeSystemRestore;

class RestorePoint : public testing::Test {
 protected:
  platform::FakeMachine FMachine;
  // Must stay below FMachine: members are built in declaration order and destroyed in reverse, so
  // the scope ends before the machine it refers to.
  platform::ScopedMachine FScope{FMachine};
  // A reference, not a copy, so `restore = FakeSystemRestore()` in a test resets the machine's own
  // fake in place.
  FakeSystemRestore& restore = FMachine.restore;
  std::vector<Text> lines;
  // The callback holds `this` and appends to `lines`, so it must not outlive the fixture. Each
  // view is turned into an owned Text, because the viewed characters may be gone after the call.
  TRestoreLog Log() {
    return [this](TextView line) { lines.emplace_back(line); };
  }
  // The removal's step: its own log lines, in order.
  std::vector<Text> RunForRemoval(std::vector<Text> names) {
    TStringList list;
    // Sorting is switched on before the names are added, so the description does not depend on the
    // order in which a test passes them.
    list.SetSorted(true);
    for (Text& n : names) list.Add(n);
    std::vector<Text> logged;
    CreateRestorePointForRemoval(list, [&](TextView line) { logged.emplace_back(line); });
    return logged;
  }
};

TStringList Names(std::initializer_list<Text> names) {
  TStringList list;
  list.SetSorted(true);
  for (const Text& n : names) list.Add(n);
  return list;
}

TEST_F(RestorePoint, DescriptionJoinsTheSortedNamesAndShortensPastOneHundred) {
  EXPECT_EQ(RestorePointDescription(Names({u"Gamma", u"Acme Editor", u"Beta Tool"})), u"Acme Editor, Beta Tool, Gamma");
  EXPECT_EQ(RestorePointDescription(Names({u"Acme Editor"})), u"Acme Editor");
  const Text a(48, u'a'), b(50, u'b');  // "a…, b…" is 100 characters
  EXPECT_EQ(RestorePointDescription(Names({a, b})), a + u", " + b);
  // 48 + 2 + 51 makes 101 characters, one past the limit. The text is cut to its first 90, which
  // are the 48 a's, the separator and 40 b's, and three dots bring it to 93.
  const Text longer = RestorePointDescription(Names({a, b + u"c"}));
  EXPECT_EQ(longer, (a + u", " + b).substr(0, 90) + u"...");
  EXPECT_EQ(longer.size(), 93u);
}

// The length is checked before COM is initialised, so a refusal has nothing to undo. 255 is the
// longest description accepted and 256 the shortest refused.
TEST_F(RestorePoint, FirstWayRefusesMoreThan255CharactersWithoutTouchingCom) {
  EXPECT_FALSE(SystemRestoreUnit::CreateSystemRestorePoint(Text(256, u'x'), 1, Log()));
  // A refusal for length ends the log here, without the closing "finished" line that the other
  // outcomes of this way get.
  EXPECT_EQ(lines, (std::vector<Text>{u"CreateSystemRestorePoint.", u"Description is too long ( more than 255 chars )."}));
  EXPECT_TRUE(restore.calls.empty());

  // No reset is needed before this call, since the refused one left the call list empty. The exact
  // comparison below depends on that.
  EXPECT_TRUE(SystemRestoreUnit::CreateSystemRestorePoint(Text(255, u'x'), 1, Log()));
  // The sequence is strict: 100 opens the restore point and 101 closes it, then the library is
  // freed before COM is shut down, the reverse of how they were acquired.
  EXPECT_EQ(restore.calls, (std::vector<std::u16string>{u"CoInitialize", u"LoadLibrary", u"SRSetRestorePoint 100",
                                                        u"SRSetRestorePoint 101", u"FreeLibrary", u"CoUninitialize"}));
  EXPECT_EQ(restore.descriptions.front(), Text(255, u'x'));
}

// Each case changes one aspect of the restore client and lists just the lines that differ. The
// loop adds the opening and closing lines, which all these outcomes share.
TEST_F(RestorePoint, FirstWayLogsEachOutcome) {
  struct Case {
    const char* name;
    std::function<void(FakeSystemRestore&)> setup;
    bool result;
    std::vector<Text> lines;  // between the opening and the closing line
  } cases[] = {
      {"success", [](FakeSystemRestore&) {}, true,
       {u"Restore point created. SequenceID: 7, Status: 0 - The call succeeded.",
        u"Notify the system that the operation is done and that this \r\nis the end of the restore point.",
        u"Success.", u"System changed. SequenceID: 7, Status: 0 - The call succeeded."}},
      {"service disabled", [](FakeSystemRestore& r) { r.client.beginStatus = 1058; }, false,
       {u"System Restore is turned off."}},
      {"start refused",
       [](FakeSystemRestore& r) {
         // The last error and the status get different values, 5 and 13, so the expected lines
         // show which of the two is logged where. The status line follows the error line even
         // though the start call returned false.
         r.client.beginOk = false;
         r.client.lastError = 5;
         r.client.beginStatus = 13;
       },
       false,
       {u"Failed SRSetRestorePoint: System error 5.",
        u"Restore point created. SequenceID: 7, Status: 13 - The sequence number is invalid."}},
      {"end refused",
       [](FakeSystemRestore& r) {
         // The start call still succeeds here, so its lines are logged first. A restore point that
         // cannot be closed counts as a failure all the same.
         r.client.endOk = false;
         r.client.lastError = 1460;
       },
       false,
       {u"Restore point created. SequenceID: 7, Status: 0 - The call succeeded.",
        u"Notify the system that the operation is done and that this \r\nis the end of the restore point.",
        u"Failed SRSetRestorePoint on the end of creation restore point: System error 1460."}},
      {"no export", [](FakeSystemRestore& r) { r.client.hasExport = false; }, false,
       {u"Function SRSetRestorePoint is not found in srclient.dll."}},
      {"no library", [](FakeSystemRestore& r) { r.client.loads = false; }, false, {u"The srclient.dll is not found."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the fresh fake, switches and recorded calls of the previous case would leak into
    // this one and the counts of 1 below would not hold.
    restore = FakeSystemRestore();
    c.setup(restore);
    lines.clear();
    EXPECT_EQ(SystemRestoreUnit::CreateSystemRestorePoint(u"Acme", 1, Log()), c.result);
    std::vector<Text> expected{u"CreateSystemRestorePoint."};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    expected.push_back(u"CreateSystemRestorePoint finished.");
    EXPECT_EQ(lines, expected);
    // Every road out gives the library and COM back.
    EXPECT_EQ(restore.Count(u"CoUninitialize"), 1);
    // Each case has a setup, so `loads` alone decides: a library that never loaded is not freed,
    // while one that loaded but lacks the function still is.
    EXPECT_EQ(restore.Count(u"FreeLibrary"), c.setup && restore.client.loads ? 1 : 0);
  }
}

// Runs the whole removal step. Cases that aim at a later way first disable the earlier ones, since
// a way is reached only after those before it have failed. An exception counts as a failure of
// that way and does not leave the step.
TEST_F(RestorePoint, WaysAreTriedInOrderUntilOneSucceeds) {
  struct Case {
    const char* name;
    std::function<void(FakeSystemRestore&)> setup;
    std::vector<std::u16string> roads;  // the ways reached: "client", "WMI", "WBEM"
    bool created;
  } cases[] = {
      {"restore client succeeds", [](FakeSystemRestore&) {}, {u"client"}, true},
      {"status 1058", [](FakeSystemRestore& r) { r.client.beginStatus = 1058; }, {u"client", u"WMI"}, true},
      {"start call FALSE", [](FakeSystemRestore& r) { r.client.beginOk = false; }, {u"client", u"WMI"}, true},
      {"exception escapes the first way", [](FakeSystemRestore& r) { r.client.throws = true; }, {u"client", u"WMI"},
       true},
      {"WMI raises an automation error",
       [](FakeSystemRestore& r) {
         // The client is closed off so that WMI is reached. WBEM keeps its default of success,
         // which is why the restore point is still created.
         r.client.loads = false;
         r.scripting.connects = false;
         r.scripting.connectError = {true, u"EOleException", u"Invalid class", 0x80041010};
       },
       {u"client", u"WMI", u"WBEM"}, true},
      {"exception escapes WMI",
       [](FakeSystemRestore& r) {
         r.client.loads = false;
         r.scripting.throws = true;
       },
       {u"client", u"WMI", u"WBEM"}, true},
      // A refusal by the service is no restore point: the next way is tried.
      {"WMI answers a non-zero ReturnValue",
       [](FakeSystemRestore& r) {
         r.client.loads = false;
         r.scripting.returnValue = 1058;
       },
       {u"client", u"WMI", u"WBEM"}, true},
      {"WBEM answers a non-zero ReturnValue",
       [](FakeSystemRestore& r) {
         r.client.loads = false;
         r.scripting.returnValue = 1;
         // WMI and WBEM have separate return values in the fake, so both must be set to a refusal
         // for the whole step to fail.
         r.wbem.returnValue = 1058;
       },
       {u"client", u"WMI", u"WBEM"}, false},
      {"WBEM fails its first step",
       [](FakeSystemRestore& r) {
         r.client.beginOk = false;
         r.scripting.failingCall = 1;
         // The literal does not fit a signed 32-bit integer, so the cast is spelled out. It keeps
         // the bits and gives a negative number, which is how failure codes are held.
         r.wbem.failing[u"CoInitializeSecurity"] = static_cast<int32_t>(0x80010119);
       },
       {u"client", u"WMI", u"WBEM"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restore = FakeSystemRestore();
    c.setup(restore);
    const std::vector<Text> logged = RunForRemoval({u"Acme"});
    std::vector<std::u16string> roads;
    // A way counts as reached when its first call was recorded, even if that call failed. The list
    // is built in a fixed order, so what it proves is which ways were reached and that none ran
    // after a success.
    if (restore.Count(u"LoadLibrary") > 0) roads.push_back(u"client");
    if (restore.Count(u"WMI Connect") > 0) roads.push_back(u"WMI");
    if (restore.Count(u"WBEM Open") > 0) roads.push_back(u"WBEM");
    EXPECT_EQ(roads, c.roads);
    // The step's own log has exactly three lines. What the individual ways log does not appear in
    // it.
    EXPECT_EQ(logged, (std::vector<Text>{u"CreateSystemRestorePoint Start, Desc: Acme",
                                         c.created ? u"CreateSystemRestorePoint Created!"
                                                   : u"CreateSystemRestorePoint Failed!",
                                         u"CreateSystemRestorePoint Done"}));
  }
}

TEST_F(RestorePoint, WmiWayLogsItsCallsAndErrors) {
  EXPECT_TRUE(SystemRestoreWMIUnit::CreateSystemRestorePoint(u"Acme", 1, Log()));
  EXPECT_EQ(restore.calls, (std::vector<std::u16string>{u"WMI Connect", u"WMI CreateRestorePoint 100",
                                                        u"WMI CreateRestorePoint 101"}));
  // Unlike the restore client, this way reports the creation and the coming end notice as one log
  // entry with line breaks inside it.
  EXPECT_EQ(lines, (std::vector<Text>{u"CreateSystemRestorePoint WMI.",
                                      u"Restore point created. \r\nNotify the system that the operation is done and "
                                      u"that this \r\nis the end of the restore point.",
                                      u"System changed.", u"Success.", u"CreateSystemRestorePoint WMI finished."}));

  restore = FakeSystemRestore();
  // The first CreateRestorePoint call is the start, so nothing has been created yet and the log
  // goes straight from the error to the closing line.
  restore.scripting.failingCall = 1;
  restore.scripting.callError = {true, u"EOleException", u"Access denied", 0x80041003};
  lines.clear();
  EXPECT_FALSE(SystemRestoreWMIUnit::CreateSystemRestorePoint(u"Acme", 1, Log()));
  EXPECT_EQ(lines, (std::vector<Text>{u"CreateSystemRestorePoint WMI.", u"EOleException Access denied 80041003",
                                      u"CreateSystemRestorePoint WMI finished."}));

  restore = FakeSystemRestore();
  restore.scripting.connects = false;
  // The first field selects the format: true gives class, message and hexadecimal code without a
  // colon, as above, while false gives "class: message" without the code.
  restore.scripting.connectError = {false, u"EOleSysError", u"Class not registered", 0x80040154};
  lines.clear();
  EXPECT_FALSE(SystemRestoreWMIUnit::CreateSystemRestorePoint(u"Acme", 1, Log()));
  EXPECT_EQ(lines[1], u"EOleSysError: Class not registered");
}

TEST_F(RestorePoint, WbemWayLogsEachStepAndItsFailure) {
  EXPECT_TRUE(SystemRestoreWBemUnit::CreateSystemRestorePoint(u"Acme", 1, Log()));
  // The value is read from the result before the objects are released, so "ReturnValue" must stand
  // ahead of "WBEM Release".
  EXPECT_EQ(restore.calls,
            (std::vector<std::u16string>{u"WBEM Open", u"WBEM CoInitializeSecurity", u"WBEM CreateLocator",
                                         u"WBEM ConnectServer", u"WBEM CoSetProxyBlanket",
                                         u"WBEM CreateUnsecuredApartment", u"WBEM GetObject", u"WBEM GetMethod",
                                         u"WBEM SpawnInstance", u"WBEM Put 100", u"WBEM ExecMethod", u"ReturnValue",
                                         u"WBEM Release"}));
  EXPECT_EQ(lines, (std::vector<Text>{u"CreateSystemRestorePoint Wbem.", u"InitializeSecurity.",
                                      u"Create WBem instance.", u"Connecting to WMI service.", u"Connected.",
                                      u"Running WMI script.", u"Execution...", u"Result: 0",
                                      u"CreateSystemRestorePoint Wbem finished."}));

  struct Case {
    std::u16string step;
    Text failure;  // the failure's line
    // False where the failure line is the last one logged. That holds for CoInitializeSecurity and
    // CoSetProxyBlanket; after the other failures the closing line still follows.
    bool closingLine;
  } cases[] = {
      {u"CoInitializeSecurity", u"Failed CoInitializeSecurity: ", false},
      {u"CreateLocator", u"Failed CoCreateInstance: ", true},
      {u"ConnectServer", u"Failed ConnectServer: ", true},
      {u"CoSetProxyBlanket", u"Failed CoSetProxyBlanket: ", false},
      {u"CreateUnsecuredApartment", u"Failed CoCreateInstance: ", true},
      {u"GetObject", u"Failed GetObject('SystemRestore'): ", true},
      {u"GetMethod", u"Failed GetMethod('CreateRestorePoint'): ", true},
      {u"SpawnInstance", u"Failed SpawnInstance: ", true},
      {u"Put 100", u"Failed ppInSignature.Put: ", true},
      {u"ExecMethod", u"Failed ExecMethod: ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.step.begin(), c.step.end()));
    restore = FakeSystemRestore();
    // Read as a signed number, 0x80041003 is -2147217405. The expected line shows both forms,
    // hexadecimal for the code and signed for the text that was looked up.
    restore.wbem.failing[c.step] = static_cast<int32_t>(0x80041003);
    lines.clear();
    EXPECT_FALSE(SystemRestoreWBemUnit::CreateSystemRestorePoint(u"Acme", 1, Log()));
    const Text failure = c.failure + u"ErrorCode 80041003 Description Text of -2147217405";
    // Stops the case here if the log is too short, because the next check indexes up to two places
    // from the end.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - (c.closingLine ? 2 : 1)], failure);
    EXPECT_EQ(lines.back() == u"CreateSystemRestorePoint Wbem finished.", c.closingLine);
    // Whatever step fails, the first included, the release happens exactly once. The result is
    // never read, as the method did not run successfully.
    EXPECT_EQ(restore.Count(u"WBEM Release"), 1);
    EXPECT_EQ(restore.Count(u"ReturnValue"), 0);
  }
}

TEST_F(RestorePoint, WbemWaySucceedsOnlyWhenTheServiceAnswersZero) {
  for (int32_t value : {0, 1, 1058}) {
    restore = FakeSystemRestore();
    restore.wbem.returnValue = value;
    lines.clear();
    EXPECT_EQ(SystemRestoreWBemUnit::CreateSystemRestorePoint(u"Acme", 1, Log()), value == 0);
    // The result is logged for refusals too. It stands second to last because the closing line
    // follows it.
    EXPECT_EQ(lines[lines.size() - 2], u"Result: " + IntToStr(value));
  }
  restore = FakeSystemRestore();
  // A call that went through but whose answer cannot be read is treated as a failure, not as zero.
  restore.wbem.returnValueReadable = false;
  EXPECT_FALSE(SystemRestoreWBemUnit::CreateSystemRestorePoint(u"Acme", 1, Log()));
}

TEST_F(RestorePoint, WmiWaySucceedsOnlyWhenTheServiceAnswersZero) {
  restore.scripting.returnValue = 1058;
  EXPECT_FALSE(SystemRestoreWMIUnit::CreateSystemRestorePoint(u"Acme", 1, Log()));
  // No end event follows a refused start.
  EXPECT_EQ(restore.Count(u"WMI CreateRestorePoint 101"), 0);
}

TEST_F(RestorePoint, StatusTexts) {
  // The last entry, 5, has no text of its own and shows the fallback.
  const std::pair<uint32_t, Text> codes[] = {
      {0, u"The call succeeded."},
      {10, u"The function was called in safe mode."},
      {13, u"The sequence number is invalid."},
      {112, u"System Restore is in standby mode because disk space is low."},
      {1058, u"System Restore is disabled."},
      {1359, u"An internal error occurred."},
      {1460, u"The call timed out due to a wait on a mutex for setting restore points."},
      {5, u"Unknown error."},
  };
  for (const auto& [code, text] : codes) EXPECT_EQ(SRStatusText(code), text);

  EXPECT_EQ(WbemStatusText(static_cast<int32_t>(0x8004100E)), u"ErrorCode 8004100E Description Text of -2147217394");
  restore.wbemText = platform::WbemTextAnswer::NoText;
  // The code is printed without leading zeros. If the text object exists but has no text, the code
  // is kept and a fixed phrase takes the text's place; without the object, the whole result is
  // empty.
  EXPECT_EQ(WbemStatusText(0x1F), u"ErrorCode 1F Description Get last error failed");
  restore.wbemText = platform::WbemTextAnswer::NoTextObject;
  EXPECT_EQ(WbemStatusText(0x1F), u"");
}

TEST_F(RestorePoint, ComIsInitialisedOnceOnTheMainThreadAndAtEveryCallElsewhere) {
  // Nothing has been initialised yet, so this must not reach COM: an unmatched shutdown would
  // upset the balance of calls.
  CoUninitializeOnce();
  EXPECT_TRUE(restore.calls.empty());
  CoInitializeOnce();
  CoInitializeOnce();
  EXPECT_EQ(restore.Count(u"CoInitialize"), 1);
  CoUninitializeOnce();
  CoUninitializeOnce();
  EXPECT_EQ(restore.Count(u"CoUninitialize"), 1);
  EXPECT_FALSE(ComInitializedOnce());

  // Off the main thread each call goes through. Two initialisations raise the count from 1 to 3,
  // and one shutdown raises it from 1 to 2.
  std::thread other([] {
    CoInitializeOnce();
    CoInitializeOnce();
    CoUninitializeOnce();
  });
  // The thread must have ended before the counts are read, since it writes to the same call list.
  other.join();
  EXPECT_EQ(restore.Count(u"CoInitialize"), 3);
  EXPECT_EQ(restore.Count(u"CoUninitialize"), 2);
}

}  // namespace
