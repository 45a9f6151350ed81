/*
 * Hands out taskbar progress objects through a replaceable factory that is not owned here; with
 * none set, creation returns null.
 */
#include "ui/window/TaskbarProgress.h"

namespace ui {

namespace {
TaskbarFactory* g_factory = nullptr;
}

std::unique_ptr<TaskbarProgress> CreateTaskbarProgress(Form& form) {
  return g_factory != nullptr ? g_factory->Create(form) : nullptr;
}

TaskbarFactory* SetTaskbarFactory(TaskbarFactory* factory) {
  TaskbarFactory* previous = g_factory;
  g_factory = factory;
  return previous;
}

}  // namespace ui
