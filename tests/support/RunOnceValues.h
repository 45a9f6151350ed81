#pragma once
// The start-up values a removal run writes for the next logon ("Sweepnova_..."
// under the machine's RunOnce key). They stay in the machine after the run:
// every test whose run writes them takes them away again, so that the next
// test on the same prefix sees only its own run's. One thread.
#include <vector>

#include "platform/Machine.h"

namespace testsupport {

inline constexpr TextView kRunOnceKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

inline std::vector<platform::RegValue> OurRunOnceValues(platform::RegView view) {
  std::vector<platform::RegValue> values;
  (void)platform::Current().registry().EnumValues(platform::RegRoot::LocalMachine, kRunOnceKey, view, values);
  std::erase_if(values, [](const platform::RegValue& value) { return !value.name.starts_with(u"Sweepnova_"); });
  return values;
}

inline void ForgetOurRunOnceValues() {
  for (const platform::RegView view : {platform::RegView::Key64, platform::RegView::Key32})
    for (const platform::RegValue& value : OurRunOnceValues(view))
      (void)platform::Current().registryWriter().DeleteValue(platform::RegRoot::LocalMachine, kRunOnceKey, view,
                                                             value.name);
}

}  // namespace testsupport
