/*
 * Holds one unowned, process-wide factory pointer, null until set, which callers swap and can put
 * back.
 */
#include "ui/window/core/ControlView.h"

namespace ui {

namespace {
ViewFactory* g_factory = nullptr;
}

ViewFactory* CurrentViewFactory() { return g_factory; }

ViewFactory* SetViewFactory(ViewFactory* factory) {
  ViewFactory* previous = g_factory;
  g_factory = factory;
  return previous;
}

}  // namespace ui
