/*
 * Keeps the one current modal loop pointer, null until something installs a loop.
 */
#include "ui/window/dialogs/ModalLoop.h"

namespace ui {

namespace {
ModalLoop* g_loop = nullptr;
}

ModalLoop* CurrentModalLoop() { return g_loop; }

ModalLoop* SetModalLoop(ModalLoop* loop) {
  ModalLoop* previous = g_loop;
  g_loop = loop;
  return previous;
}

}  // namespace ui
