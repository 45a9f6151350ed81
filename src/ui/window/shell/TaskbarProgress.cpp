/*
 * Passes the request to the installed factory and answers nullptr while there is none, so callers
 * must check the result.
 */
#include "ui/window/shell/TaskbarProgress.h"

namespace ui {

namespace {
TaskbarFactory* g_taskbarFactory = nullptr;
}

std::unique_ptr<TaskbarProgress> CreateTaskbarProgress(Form& form) {
  return g_taskbarFactory != nullptr ? g_taskbarFactory->Create(form) : nullptr;
}

TaskbarFactory* SetTaskbarFactory(TaskbarFactory* factory) {
  TaskbarFactory* previous = g_taskbarFactory;
  g_taskbarFactory = factory;
  return previous;
}

}  // namespace ui
