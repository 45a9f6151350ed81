/*
 * Hands out mutex objects whose lifetime keeps a name in a shared map; destroying the object frees
 * the name.
 */
#include "platform/fake/FakeNamedMutexes.h"

namespace platform {

namespace {

class FakeNamedMutex : public NamedMutex {
 public:
  FakeNamedMutex(std::shared_ptr<std::map<std::u16string, bool>> held, std::u16string name)
      : FHeld(std::move(held)), FName(std::move(name)) {}
  ~FakeNamedMutex() override { FHeld->erase(FName); }

 private:
  // Shared with FakeNamedMutexes, so a mutex that outlives it can still erase its name.
  std::shared_ptr<std::map<std::u16string, bool>> FHeld;
  std::u16string FName;
};

}  // namespace

std::unique_ptr<NamedMutex> FakeNamedMutexes::CreateOwned(std::u16string_view name, MutexCreation& result) {
  auto [it, added] = FHeld->emplace(std::u16string(name), true);
  if (!added) {
    // The stored flag picks the answer: true from CreateOwned, false from HoldForeign.
    result = it->second ? MutexCreation::AlreadyExists : MutexCreation::HeldByOther;
    return nullptr;
  }
  result = MutexCreation::Created;
  return std::make_unique<FakeNamedMutex>(FHeld, std::u16string(name));
}

}  // namespace platform
