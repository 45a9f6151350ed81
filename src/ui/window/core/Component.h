#pragma once
// Ownership as the platform's components have it: a component created with an
// owner is destroyed with it, and destroying one first takes it off its
// owner's list. User-interface thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ui {

// Tells whether a component still exists, for code that called out to a
// handler which may have destroyed it. User-interface thread only.
class LifeToken {
 public:
  LifeToken() = default;
  bool Alive() const { return !FLife.expired(); }

 private:
  friend class Component;
  explicit LifeToken(std::weak_ptr<const void> life) : FLife(std::move(life)) {}
  std::weak_ptr<const void> FLife;
};

class Component {
 public:
  explicit Component(Component* owner);
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Component* Owner() const { return FOwner; }
  int32_t ComponentCount() const { return static_cast<int32_t>(FComponents.size()); }
  Component* Components(int32_t index) const { return FComponents[static_cast<size_t>(index)]; }
  bool Destroying() const { return FDestroying; }
  // Dies as the component's destruction begins.
  LifeToken Life() const { return LifeToken(FLife); }

 protected:
  // First thing in the most derived destructor that needs to know: sets
  // FDestroying and ends the component's life for the holders of its token.
  void BeginDestroy() {
    FDestroying = true;
    FLife.reset();
  }
  bool FDestroying = false;

 private:
  Component* FOwner;
  std::shared_ptr<const void> FLife = std::make_shared<char>();
  std::vector<Component*> FComponents;
};

}  // namespace ui
