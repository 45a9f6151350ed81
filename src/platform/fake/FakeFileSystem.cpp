#include "platform/fake/FakeFileSystem.h"

#include "platform/fake/NameRules.h"

namespace platform {

struct FakeFileSystem::Node {
  FileEntry entry;
  std::string content;
  bool denied = false;
  std::map<std::u16string, std::unique_ptr<Node>> children;  // by folded name
};

FakeFileSystem::FakeFileSystem() : root_(std::make_unique<Node>()) { root_->entry.attributes = attr::Directory; }
FakeFileSystem::~FakeFileSystem() = default;

FakeFileSystem::Node* FakeFileSystem::Find(std::u16string_view path) {
  auto parts = SplitPath(path, u"\\/");
  return parts.empty() ? nullptr : Walk(parts, parts.size());
}

// The node of the first `depth` parts, or nullptr; depth 0 is the root.
FakeFileSystem::Node* FakeFileSystem::Walk(const std::vector<std::u16string>& parts, size_t depth) {
  Node* node = root_.get();
  for (size_t i = 0; i < depth; ++i) {
    auto it = node->children.find(FoldName(parts[i]));
    if (it == node->children.end()) return nullptr;
    node = it->second.get();
  }
  return node;
}

FakeFileSystem::Node* FakeFileSystem::Create(std::u16string_view path, bool folder) {
  auto parts = SplitPath(path, u"\\/");
  Node* node = root_.get();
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

bool FakeFileSystem::FileExists(std::u16string_view path) {
  Node* n = Find(path);
  return n && !n->entry.IsDirectory();
}

bool FakeFileSystem::DirectoryExists(std::u16string_view path) {
  Node* n = Find(path);
  return n && n->entry.IsDirectory();
}

std::optional<uint64_t> FakeFileSystem::FileSize(std::u16string_view path) {
  Node* n = Find(path);
  if (!n || n->entry.IsDirectory()) return std::nullopt;
  return n->entry.size;
}

Status FakeFileSystem::ListFolder(std::u16string_view folder, std::u16string_view pattern,
                                  std::vector<FileEntry>& entries) {
  Node* n = Find(folder);
  if (!n || !n->entry.IsDirectory()) return Status::NotFound;
  if (n->denied) return Status::AccessDenied;
  for (auto& [name, child] : n->children)
    if (MatchesWildcard(child->entry.name, pattern)) entries.push_back(child->entry);
  return Status::Ok;
}

Status FakeFileSystem::ReadFileBytes(std::u16string_view path, std::string& bytes) {
  Node* n = Find(path);
  if (!n || n->entry.IsDirectory()) return Status::NotFound;
  if (n->denied) return Status::AccessDenied;
  bytes = n->content;
  return Status::Ok;
}

Status FakeFileSystem::WriteFileBytes(std::u16string_view path, const std::string& bytes) {
  auto parts = SplitPath(path, u"\\/");
  if (parts.size() < 2) return Status::Failed;
  Node* parent = Walk(parts, parts.size() - 1);
  if (!parent || !parent->entry.IsDirectory()) return Status::NotFound;
  Node* n = Create(path, false);
  if (n->entry.IsDirectory()) return Status::AccessDenied;
  if (n->denied || (n->entry.attributes & attr::ReadOnly)) return Status::AccessDenied;
  n->content = bytes;
  n->entry.size = bytes.size();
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

}  // namespace platform
