/*
 * Models a desktop as two flat lists: top-level windows, kept by FakeTopWindows, and controls that
 * name their parent by handle. Lookups try the windows first, then the controls, and follow parent
 * handles to find the owning process or the contents. Requests such as clicks and key presses end
 * in Record, which logs the action and then calls the test's hook. The parent links must form a
 * tree without rings, since Descendants and Remove follow them to the end.
 */
#include "platform/fake/FakeWindowControls.h"

#include <algorithm>

namespace platform {

namespace {
constexpr uint32_t kButtonTypeMask = 0xF;
constexpr uint32_t kAutoCheckBox = 3;
}  // namespace

TopWindow* FakeWindowControls::Top(uint64_t handle) {
  for (auto& w : FTop.windows)
    if (w.handle == handle) return &w;
  return nullptr;
}

FakeControl* FakeWindowControls::Control(uint64_t handle) {
  for (auto& c : controls)
    if (c.control.handle == handle) return &c;
  return nullptr;
}

// Climbs from parent to parent until it meets a top-level window. The limit of 64 steps ends the
// climb with 0 if the links never reach one.
uint32_t FakeWindowControls::OwnerProcess(uint64_t handle) {
  for (int depth = 0; depth < 64; ++depth) {
    if (TopWindow* w = Top(handle)) return w->processId;
    FakeControl* c = Control(handle);
    if (!c) return 0;
    handle = c->parent;
  }
  return 0;
}

bool FakeWindowControls::IsWindow(uint64_t handle) { return Top(handle) || Control(handle); }

Status FakeWindowControls::Describe(uint64_t handle, TopWindow& window) {
  if (TopWindow* w = Top(handle)) {
    window = *w;
    return Status::Ok;
  }
  FakeControl* c = Control(handle);
  if (!c) return Status::NotFound;
  window = TopWindow{handle, OwnerProcess(handle), c->control.className, c->control.text, c->control.visible, 0};
  return Status::Ok;
}

Status FakeWindowControls::Descendants(uint64_t handle, std::vector<ChildControl>& out) {
  if (!IsWindow(handle)) return Status::NotFound;
  // Appends depth first, so a control's own children come before its next sibling.
  for (auto& c : controls) {
    if (c.parent != handle) continue;
    out.push_back(c.control);
    (void)Descendants(c.control.handle, out);  // the child exists: it answers Ok
  }
  return Status::Ok;
}

Status FakeWindowControls::IsChecked(uint64_t control, uint32_t, bool& checked) {
  FakeControl* c = Control(control);
  if (!c) return Status::NotFound;
  if (Hung(control)) return Status::Failed;
  checked = c->checked;
  return Status::Ok;
}

// An unknown handle is neither logged nor passed to the hook.
Status FakeWindowControls::Record(WindowAction action) {
  if (!IsWindow(action.handle)) return Status::NotFound;
  actions.push_back(action);
  if (onAction) onAction(action);
  return Status::Ok;
}

Status FakeWindowControls::PostClick(uint64_t control) {
  FakeControl* c = Control(control);
  // The low four bits of the style hold the button type: 0x50010003 gives 3, an automatic check
  // box. The toggle comes before Record because the hook may change `controls`, after which `c`
  // may no longer be valid.
  if (c && (c->control.style & kButtonTypeMask) == kAutoCheckBox) c->checked = !c->checked;
  return Record({WindowAction::Kind::PostClick, control, 0});
}

// A request to a hung process is recorded as sent; it times out unhandled.
Status FakeWindowControls::SendClick(uint64_t control, uint32_t) {
  // An unknown handle skips this branch and gets NotFound from Record below.
  if (IsWindow(control) && Hung(control)) {
    (void)Record({WindowAction::Kind::SendClick, control, 0});
    return Status::Failed;
  }
  FakeControl* c = Control(control);
  if (c && (c->control.style & kButtonTypeMask) == kAutoCheckBox) c->checked = !c->checked;
  return Record({WindowAction::Kind::SendClick, control, 0});
}

Status FakeWindowControls::PostKeyPress(uint64_t window, uint16_t virtualKey) {
  return Record({WindowAction::Kind::KeyPress, window, virtualKey});
}

Status FakeWindowControls::MoveBelowScreen(uint64_t window) {
  return Record({WindowAction::Kind::MoveBelowScreen, window, 0});
}

Status FakeWindowControls::Minimize(uint64_t window, uint32_t) {
  const Status recorded = Record({WindowAction::Kind::Minimize, window, 0});
  // A hung window's request stays in the log although the caller gets Failed; NotFound passes
  // through unchanged.
  return recorded == Status::Ok && Hung(window) ? Status::Failed : recorded;
}

void FakeWindowControls::AddControl(uint64_t parent, ChildControl control, bool checked) {
  controls.push_back({parent, std::move(control), checked});
}

void FakeWindowControls::Remove(uint64_t handle) {
  std::vector<uint64_t> gone{handle};
  // The list grows while it is walked, hence the index. With control 2 in window 1 and 3 in 2, it
  // goes from {1} to {1, 2} to {1, 2, 3}. Erasing waits until then, because the search needs the
  // parent links.
  for (size_t i = 0; i < gone.size(); ++i)
    for (auto& c : controls)
      if (c.parent == gone[i]) gone.push_back(c.control.handle);
  std::erase_if(controls, [&](const FakeControl& c) {
    return std::find(gone.begin(), gone.end(), c.control.handle) != gone.end();
  });
  std::erase_if(FTop.windows, [&](const TopWindow& w) { return w.handle == handle; });
}

}  // namespace platform
