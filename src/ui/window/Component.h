#pragma once
// Ownership as the platform's components have it: a component created with an
// owner is destroyed with it, and destroying one first takes it off its
// owner's list. User-interface thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ui {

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

 protected:
  // Set first thing in the most derived destructor that needs to know.
  bool FDestroying = false;

 private:
  Component* FOwner;
  std::vector<Component*> FComponents;
};

}  // namespace ui
