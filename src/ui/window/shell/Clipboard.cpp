/*
 * Answers the installed clipboard, or a single in-memory one shared by the whole program while
 * none is installed.
 */
#include "ui/window/shell/Clipboard.h"

namespace ui {

namespace {
MemoryClipboard g_memory;
Clipboard* g_clipboard = nullptr;
}  // namespace

Clipboard& CurrentClipboard() { return g_clipboard != nullptr ? *g_clipboard : g_memory; }

Clipboard* SetClipboard(Clipboard* clipboard) {
  Clipboard* previous = g_clipboard;
  g_clipboard = clipboard;
  return previous;
}

}  // namespace ui
