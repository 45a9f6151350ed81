#include "platform/fake/FakeProcesses.h"

#include <algorithm>

namespace platform {

struct FakeProcesses::State {
  FakeProcess process;
  bool running = true;
  uint32_t exitCode = 0;
};

class FakeProcesses::Handle : public ProcessHandle {
 public:
  Handle(FakeProcesses& owner, std::shared_ptr<State> state) : FOwner(owner), FState(std::move(state)) {}
  uint32_t Id() const override { return FState->process.id; }
  WaitResult Wait(uint32_t) override { return FState->running ? WaitResult::TimedOut : WaitResult::Exited; }
  std::optional<uint32_t> ExitCode() override {
    if (FState->running) return std::nullopt;
    return FState->exitCode;
  }
  Status CreationTime(uint64_t& time) override {
    time = FState->process.creationTime;
    return Status::Ok;
  }
  Status Terminate(uint32_t exitCode) override {
    if (!FState->running) return Status::AccessDenied;  // as Windows answers for an ended process
    FOwner.Exit(FState->process.id, exitCode);
    return Status::Ok;
  }

 private:
  FakeProcesses& FOwner;
  std::shared_ptr<State> FState;
};

FakeProcesses::FakeProcesses(FakeFileSystem& fs) : FFiles(fs) {}
FakeProcesses::~FakeProcesses() = default;

FakeProcesses::State* FakeProcesses::Running(uint32_t id) {
  auto it = FProcesses.find(id);
  return it == FProcesses.end() ? nullptr : it->second.get();
}

uint32_t FakeProcesses::Add(FakeProcess process) {
  if (process.id == 0) {
    while (FProcesses.count(FNextId)) FNextId += 4;
    process.id = FNextId;
    FNextId += 4;
  }
  if (process.creationTime == 0) process.creationTime = FLastCreation + 10'000;
  FLastCreation = std::max(FLastCreation, process.creationTime);
  auto state = std::make_shared<State>();
  state->process = std::move(process);
  uint32_t id = state->process.id;
  FProcesses[id] = std::move(state);
  return id;
}

void FakeProcesses::Exit(uint32_t id, uint32_t exitCode) {
  auto it = FProcesses.find(id);
  if (it == FProcesses.end()) return;
  it->second->running = false;
  it->second->exitCode = exitCode;
  FProcesses.erase(it);
}

Status FakeProcesses::EnumProcessIds(size_t capacity, std::vector<uint32_t>& ids) {
  for (auto& [id, state] : FProcesses) {
    if (ids.size() >= capacity) break;
    ids.push_back(id);
  }
  return Status::Ok;
}

Status FakeProcesses::MainModulePath(uint32_t id, std::u16string& path) {
  State* s = Running(id);
  if (!s) return Status::NotFound;
  if (!s->process.modulesReadable || !s->process.pathReadable) return Status::AccessDenied;
  path = s->process.imagePath;
  return Status::Ok;
}

Status FakeProcesses::FirstModulePath(uint32_t id, std::u16string& path) { return MainModulePath(id, path); }

Status FakeProcesses::ImagePath(uint32_t id, std::u16string& path) {
  State* s = Running(id);
  if (!s) return Status::NotFound;
  if (!s->process.pathReadable) return Status::AccessDenied;
  path = s->process.imagePath;
  return Status::Ok;
}

Status FakeProcesses::Snapshot(std::vector<ProcessSnapshotEntry>& entries) {
  for (auto& [id, state] : FProcesses) {
    const std::u16string& path = state->process.imagePath;
    size_t slash = path.find_last_of(u"\\/");
    entries.push_back({id, state->process.parentId, slash == std::u16string::npos ? path : path.substr(slash + 1)});
  }
  return Status::Ok;
}

Status FakeProcesses::CreationTime(uint32_t id, uint64_t& time) {
  State* s = Running(id);
  if (!s) return Status::NotFound;
  time = s->process.creationTime;
  return Status::Ok;
}

Status FakeProcesses::SessionId(uint32_t id, uint32_t& session) {
  State* s = Running(id);
  if (!s) return Status::NotFound;
  session = s->process.sessionId;
  return Status::Ok;
}

std::unique_ptr<ProcessHandle> FakeProcesses::Open(uint32_t id, Status& status) {
  auto it = FProcesses.find(id);
  if (it == FProcesses.end()) {
    status = Status::NotFound;
    return nullptr;
  }
  status = Status::Ok;
  return std::make_unique<Handle>(*this, it->second);
}

std::unique_ptr<ProcessHandle> FakeProcesses::ShellStart(const ShellStartRequest& request, Status& status) {
  shellStarted.push_back(request);
  if (shellGivesNoProcess && FFiles.HoldsFile(request.file)) {
    status = Status::Ok;
    return nullptr;
  }
  StartRequest start;
  start.application = request.file;
  start.commandLine = u"\"" + request.file + u"\" " + request.parameters;
  start.hidden = request.show == ShowCommand::Hidden;
  start.currentDirectory = request.directory;
  return Start(start, status);
}

std::unique_ptr<ProcessHandle> FakeProcesses::Start(const StartRequest& request, Status& status) {
  started.push_back(request);
  return Play(request, status);
}

std::unique_ptr<ProcessHandle> FakeProcesses::StartUnelevated(const StartRequest& request, UnelevatedStart& outcome) {
  startedUnelevated.push_back(request);
  if (noUnelevatedToken) {
    outcome = UnelevatedStart::NoUnelevatedToken;
    return nullptr;
  }
  Status status = Status::Failed;
  std::unique_ptr<ProcessHandle> handle = Play(request, status);
  outcome = status == Status::Ok ? UnelevatedStart::Started : UnelevatedStart::Failed;
  return handle;
}

std::unique_ptr<ProcessHandle> FakeProcesses::Play(const StartRequest& request, Status& status) {
  const std::u16string& program = request.application;
  if (!IsAbsoluteProgramPath(program)) {
    status = Status::Failed;
    return nullptr;
  }
  if (!onStart || !FFiles.HoldsFile(program)) {
    status = Status::NotFound;
    return nullptr;
  }
  FakeProcess p;
  p.parentId = selfId;
  p.imagePath = program;
  uint32_t id = Add(std::move(p));
  auto handle = std::make_unique<Handle>(*this, FProcesses[id]);
  if (auto code = onStart(request, id)) Exit(id, *code);
  status = Status::Ok;
  return handle;
}

}  // namespace platform
