#include <gtest/gtest.h>

#include "engine/knowledge/facts/SystemNames.h"
#include "foundation/runtime/Startup.h"
#include "platform/fake/FakeMachine.h"

namespace {

class CountingIdentity : public platform::FakeSystemIdentity {
 public:
  platform::Status UserName(std::u16string& name) override {
    ++userCalls;
    return FakeSystemIdentity::UserName(name);
  }
  int userCalls = 0;
};

class IdentityMachine : public platform::FakeMachine {
 public:
  platform::SystemIdentity& identity() override { return counted; }
  CountingIdentity counted;
};

TEST(SystemNames, AskedOnceThenRememberedUntilCleared) {
  InitFoundation();
  IdentityMachine machine;
  const platform::ScopedMachine scoped(machine);
  ClearCachedSystemNames();
  machine.counted.userName = u" Anna ";
  machine.counted.computerName = u"WORKSTATION-7";
  EXPECT_EQ(GetCurrentUserName(), u"Anna");
  machine.counted.userName = u"Bob";
  EXPECT_EQ(GetCurrentUserName(), u"Anna");
  EXPECT_EQ(machine.counted.userCalls, 1);
  EXPECT_EQ(GetLocalComputerName(), u"WORKSTATION-7");

  ClearCachedSystemNames();
  EXPECT_EQ(GetCurrentUserName(), u"Bob");
  EXPECT_EQ(machine.counted.userCalls, 2);
}

TEST(SystemNames, FailedAskIsRepeated) {
  IdentityMachine machine;
  const platform::ScopedMachine scoped(machine);
  ClearCachedSystemNames();
  machine.counted.userName = u"";
  EXPECT_EQ(GetCurrentUserName(), u"");
  machine.counted.userName = u"Carol";
  EXPECT_EQ(GetCurrentUserName(), u"Carol");
  EXPECT_EQ(machine.counted.userCalls, 2);
}

}  // namespace
