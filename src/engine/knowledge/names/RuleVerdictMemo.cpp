#include "engine/knowledge/names/RuleVerdictMemo.h"

#include "engine/knowledge/globals/EngineContainers.h"

namespace {

constexpr size_t kMaxVerdicts = 65536;

}  // namespace

TRuleVerdictMemo& TRuleVerdictMemo::Registered(const char16_t* name) {
  return engine::MakeRegistered<TRuleVerdictMemo>(
      name, engine::ContainerLifetime::EmptiedByClearAll,
      [](TRuleVerdictMemo& m) {
        const std::lock_guard<std::mutex> guard(m.FLock);
        m.FVerdicts.clear();
      },
      [](TRuleVerdictMemo& m) {
        const std::lock_guard<std::mutex> guard(m.FLock);
        return m.FVerdicts.empty();
      });
}

bool TRuleVerdictMemo::Verdict(TextView text, const TTables& tables, bool (*rule)(TextView)) {
  for (const void* table : tables)
    if (table == nullptr) return rule(text);
  {
    const std::lock_guard<std::mutex> guard(FLock);
    if (FTables != tables || FVerdicts.size() >= kMaxVerdicts) {
      FVerdicts.clear();
      FTables = tables;
    }
    if (auto found = FVerdicts.find(text); found != FVerdicts.end()) return found->second;
  }
  const bool verdict = rule(text);
  const std::lock_guard<std::mutex> guard(FLock);
  if (FTables == tables) FVerdicts.emplace(Text(text), verdict);
  return verdict;
}
