#include "ui/window/core/Component.h"

#include <algorithm>

namespace ui {

Component::Component(Component* owner) : FOwner(owner) {
  if (FOwner != nullptr) FOwner->FComponents.push_back(this);
}

Component::~Component() {
  BeginDestroy();
  // Each owned component takes itself off this list as it goes.
  while (!FComponents.empty()) delete FComponents.back();
  if (FOwner != nullptr) {
    auto& siblings = FOwner->FComponents;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

}  // namespace ui
