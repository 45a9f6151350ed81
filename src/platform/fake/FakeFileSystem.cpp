#include "platform/fake/FakeFileSystem.h"

#include "platform/fake/NameRules.h"

namespace platform {

struct FakeFileSystem::Node {
  FileEntry entry;
  std::string content;
  bool denied = false;
  bool readDenied = false;
  int32_t writes = 0;
  Security security;
  bool disconnected = false;
  bool listingBreaks = false;
  std::map<std::u16string, std::unique_ptr<Node>> children;  // by folded name
};

FakeFileSystem::FakeFileSystem() : FRoot(std::make_unique<Node>()) { FRoot->entry.attributes = attr::Directory; }
FakeFileSystem::~FakeFileSystem() = default;

FakeFileSystem::Node* FakeFileSystem::Find(std::u16string_view path) {
  auto parts = SplitPath(path, u"\\/");
  return parts.empty() ? nullptr : Walk(parts, parts.size());
}

// The node of the first `depth` parts, or nullptr; depth 0 is the root.
FakeFileSystem::Node* FakeFileSystem::Walk(const std::vector<std::u16string>& parts, size_t depth) {
  Node* node = FRoot.get();
  for (size_t i = 0; i < depth; ++i) {
    auto it = node->children.find(FoldName(parts[i]));
    if (it == node->children.end()) return nullptr;
    node = it->second.get();
  }
  return node;
}

FakeFileSystem::Node* FakeFileSystem::Create(std::u16string_view path, bool folder) {
  auto parts = SplitPath(path, u"\\/");
  Node* node = FRoot.get();
  for (size_t i = 0; i < parts.size(); ++i) {
    auto& child = node->children[FoldName(parts[i])];
    if (!child) {
      child = std::make_unique<Node>();
      child->entry.name = std::u16string(parts[i]);
      child->entry.attributes = (folder || i + 1 < parts.size()) ? attr::Directory : attr::Archive;
    }
    node = child.get();
  }
  return node;
}

Status FakeFileSystem::Locate(std::u16string_view path, Node*& node) {
  node = nullptr;
  auto parts = SplitPath(path, u"\\/");
  if (parts.empty()) return Status::NotFound;
  Node* n = FRoot.get();
  for (const auto& part : parts) {
    if (n->disconnected) return Status::Failed;
    if (n->denied) return Status::AccessDenied;
    auto it = n->children.find(FoldName(part));
    if (it == n->children.end()) return Status::NotFound;
    n = it->second.get();
  }
  if (n->disconnected) return Status::Failed;
  node = n;
  return Status::Ok;
}

Status FakeFileSystem::QueryAttributes(std::u16string_view path, FileEntry& info) {
  Node* n = nullptr;
  Status status = Locate(path, n);
  if (status != Status::Ok) return status;
  if (n->readDenied) return Status::AccessDenied;
  info = n->entry;
  info.name.clear();
  return Status::Ok;
}

Status FakeFileSystem::ListFolder(std::u16string_view folder, std::u16string_view pattern,
                                  std::vector<FileEntry>& entries) {
  Node* n = nullptr;
  Status status = Locate(folder, n);
  if (status != Status::Ok) return status;
  if (!n->entry.IsDirectory()) return Status::NotFound;
  if (n->denied) return Status::AccessDenied;
  for (auto& [name, child] : n->children) {
    if (!MatchesWildcard(child->entry.name, pattern)) continue;
    entries.push_back(child->entry);
    if (n->listingBreaks) return Status::Failed;
  }
  return Status::Ok;
}

Status FakeFileSystem::ReadFileBytes(std::u16string_view path, std::string& bytes) {
  Node* n = nullptr;
  Status status = Locate(path, n);
  if (status != Status::Ok) return status;
  if (n->entry.IsDirectory()) return Status::NotFound;
  if (n->denied || n->readDenied) return Status::AccessDenied;
  bytes = n->content;
  return Status::Ok;
}

Status FakeFileSystem::WriteFileBytes(std::u16string_view path, const std::string& bytes) {
  auto parts = SplitPath(path, u"\\/");
  if (parts.size() < 2) return Status::Failed;
  std::u16string parentPath;
  for (size_t i = 0; i + 1 < parts.size(); ++i) parentPath += parts[i] + u"\\";
  Node* parent = nullptr;
  Status status = Locate(parentPath, parent);
  if (status != Status::Ok) return status;
  if (!parent->entry.IsDirectory()) return Status::NotFound;
  if (parent->denied) return Status::AccessDenied;
  Node* n = Create(path, false);
  if (n->entry.IsDirectory()) return Status::AccessDenied;
  if (n->denied || (n->entry.attributes & attr::ReadOnly)) return Status::AccessDenied;
  n->content = bytes;
  n->entry.size = bytes.size();
  ++n->writes;
  return Status::Ok;
}

Status FakeFileSystem::LogicalDriveRoots(std::vector<std::u16string>& roots) {
  for (auto& [name, drive] : FRoot->children) roots.push_back(drive->entry.name + u"\\");
  return Status::Ok;
}

void FakeFileSystem::AddFolder(std::u16string_view path, uint32_t attributes) {
  Create(path, true)->entry.attributes = attributes | attr::Directory;
}

void FakeFileSystem::AddFile(std::u16string_view path, std::string content, uint32_t attributes) {
  Node* n = Create(path, false);
  n->entry.attributes = attributes & ~attr::Directory;
  n->entry.size = content.size();
  n->content = std::move(content);
}

void FakeFileSystem::AddFileOfSize(std::u16string_view path, uint64_t size, uint32_t attributes) {
  Node* n = Create(path, false);
  n->entry.attributes = attributes & ~attr::Directory;
  n->entry.size = size;
}

void FakeFileSystem::SetTimes(std::u16string_view path, int64_t creationTime, int64_t lastWriteTime) {
  if (Node* n = Find(path)) {
    n->entry.creationTime = creationTime;
    n->entry.lastWriteTime = lastWriteTime;
  }
}

void FakeFileSystem::Remove(std::u16string_view path) {
  auto parts = SplitPath(path, u"\\/");
  if (parts.empty()) return;
  Node* parent = Walk(parts, parts.size() - 1);
  if (parent) parent->children.erase(FoldName(parts.back()));
}

void FakeFileSystem::DenyAccess(std::u16string_view path) {
  if (Node* n = Find(path)) n->denied = true;
}

void FakeFileSystem::SetSecurity(std::u16string_view path, Security security) {
  if (Node* n = Find(path)) n->security = security;
}

std::optional<FakeFileSystem::Security> FakeFileSystem::GetSecurity(std::u16string_view path) {
  Node* n = Find(path);
  if (!n) return std::nullopt;
  return n->security;
}

void FakeFileSystem::DenyReading(std::u16string_view path) {
  if (Node* n = Find(path)) n->readDenied = true;
}

int32_t FakeFileSystem::WritesTo(std::u16string_view path) {
  Node* n = Find(path);
  return n ? n->writes : 0;
}

void FakeFileSystem::Disconnect(std::u16string_view path) {
  if (Node* n = Find(path)) n->disconnected = true;
}

void FakeFileSystem::BreakListing(std::u16string_view path) {
  if (Node* n = Find(path)) n->listingBreaks = true;
}

}  // namespace platform
