#include "platform/fake/FakeNamedMutexes.h"

namespace platform {

namespace {

class FakeNamedMutex : public NamedMutex {
 public:
  FakeNamedMutex(std::shared_ptr<std::set<std::u16string>> held, std::u16string name)
      : FHeld(std::move(held)), FName(std::move(name)) {}
  ~FakeNamedMutex() override { FHeld->erase(FName); }

 private:
  std::shared_ptr<std::set<std::u16string>> FHeld;
  std::u16string FName;
};

}  // namespace

std::unique_ptr<NamedMutex> FakeNamedMutexes::CreateOwned(std::u16string_view name, MutexCreation& result) {
  if (!FHeld->insert(std::u16string(name)).second) {
    result = MutexCreation::AlreadyExists;
    return nullptr;
  }
  result = MutexCreation::Created;
  return std::make_unique<FakeNamedMutex>(FHeld, std::u16string(name));
}

}  // namespace platform
