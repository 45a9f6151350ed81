/*
 * Keeps a tree of nodes below a nameless root whose children are the drives. Paths are cut into
 * parts by FileParts, and two kinds of walk use them. Building and editing go by Create or Walk,
 * which ignore links, denial and disconnection; Peek, listing, reading and writing go by
 * LocateParts, which checks all three on the way. FinalPath repeats that walk because it also
 * collects the names it passes. Children are keyed by folded name while the entry keeps the
 * spelling. The parts are views into the caller's path or a link's target, so the tree must not
 * change while they are in use.
 */
#include "platform/fake/FakeFileSystem.h"

#include "platform/fake/NameRules.h"

namespace platform {

// A node owns its children, so erasing it frees everything below, and a Node pointer is good only
// until then.
struct FakeFileSystem::Node {
  FileEntry entry;
  std::string content;
  bool denied = false;
  bool readDenied = false;
  int32_t writes = 0;
  Security security;
  bool disconnected = false;
  bool listingBreaks = false;
  std::u16string linkTarget;  // a reparse point's target; empty for anything else
  std::map<std::u16string, std::unique_ptr<Node>, FoldedNameLess> children;  // by folded name
  std::map<std::u16string, std::u16string, FoldedNameLess> shortNames;       // folded short name to folded name
};

namespace {

// The elements of `path` as Windows reads them: an element loses one trailing
// ".", the last one (when no separator ends the path) every trailing "." and
// blank; "." stays in place and ".." climbs. A "\\\\?\\" path is taken as
// written, a "\\\\.\\" path like any other.
std::vector<std::u16string_view> FileParts(std::u16string_view path) {
  const bool literal = path.substr(0, 4) == u"\\\\?\\";
  if (literal || path.substr(0, 4) == u"\\\\.\\") path.remove_prefix(4);
  // Walked unit by unit: a search for either separator tests each unit against both, through calls.
  const auto isSeparator = [literal](char16_t c) { return c == u'\\' || (!literal && c == u'/'); };
  // Decided on the whole path before the loop: "C:\\a. " has an open end, "C:\\a. \\" has not and
  // keeps the blank.
  const bool openEnd = !path.empty() && !isSeparator(path.back());
  std::vector<std::u16string_view> parts;
  // A start equal to the size yields one empty part, which is skipped; the next start lies beyond
  // the size and ends the loop.
  for (size_t start = 0; start <= path.size();) {
    size_t end = start;
    while (end < path.size() && !isSeparator(path[end])) ++end;
    std::u16string_view part = path.substr(start, end - start);
    const bool last = end == path.size();
    // Moved on before the `continue`s below, which would otherwise repeat the same part forever.
    start = end + 1;
    if (part.empty()) continue;
    if (literal) {
      parts.push_back(part);
      continue;
    }
    // "." stays in place and ".." climbs: told by their units, not by compares through calls.
    if (part.size() <= 2 && part.front() == u'.' && part.back() == u'.') {
      // The first element is never climbed over: "C:\\..\\a" gives "C:" and "a".
      if (part.size() == 2 && parts.size() > 1) parts.pop_back();
      continue;
    }
    if (openEnd && last) {
      while (!part.empty() && (part.back() == u'.' || part.back() == u' ')) part.remove_suffix(1);
    } else if (part.back() == u'.') {
      // Just one dot goes here: "C:\\a..\\b" gives "C:", "a." and "b", while "C:\\a\\b.." gives
      // "C:", "a" and "b".
      part.remove_suffix(1);
    }
    // A last element of three or more dots is trimmed to nothing and dropped, so "C:\\a\\..."
    // names "C:\\a".
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

}  // namespace

FakeFileSystem::FakeFileSystem() : FRoot(std::make_unique<Node>()) { FRoot->entry.attributes = attr::Directory; }
// Defined here because destroying the unique_ptr needs the complete Node, which the header only
// declares.
FakeFileSystem::~FakeFileSystem() = default;

// An empty path finds nothing; without the check Walk would hand out the root at depth 0.
FakeFileSystem::Node* FakeFileSystem::Find(std::u16string_view path) {
  auto parts = FileParts(path);
  return parts.empty() ? nullptr : Walk(parts, parts.size());
}

FakeFileSystem::Node* FakeFileSystem::Child(Node* parent, std::u16string_view name) {
  // Long names are tried first, so an entry's real name wins over another entry's short name of
  // the same spelling.
  auto it = parent->children.find(name);
  if (it != parent->children.end()) return it->second.get();
  auto alias = parent->shortNames.find(name);
  if (alias == parent->shortNames.end()) return nullptr;
  it = parent->children.find(alias->second);
  return it == parent->children.end() ? nullptr : it->second.get();
}

// The node of the first `depth` parts, or nullptr; depth 0 is the root. Links
// are not followed: this finds the entries the tests set up.
FakeFileSystem::Node* FakeFileSystem::Walk(const std::vector<std::u16string_view>& parts, size_t depth) {
  Node* node = FRoot.get();
  for (size_t i = 0; i < depth && node; ++i) node = Child(node, parts[i]);
  return node;
}

// Entries already there are reused as they are, and the caller sets the last one's attributes. It
// matches long names alone and steps into a link's own node, so build with the long, real path.
FakeFileSystem::Node* FakeFileSystem::Create(std::u16string_view path, bool folder) {
  auto parts = FileParts(path);
  Node* node = FRoot.get();
  for (size_t i = 0; i < parts.size(); ++i) {
    // Indexing inserts a null pointer for a new name, which is how a missing entry is told from an
    // existing one.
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

Status FakeFileSystem::Locate(std::u16string_view path, Node*& node, bool followLast) {
  return LocateParts(FileParts(path), node, followLast, 0);
}

// `node` is null unless the answer is Ok. Each node is checked before stepping below it, so a
// denied entry blocks its content but can itself be found; callers that open the content check
// `denied` themselves.
Status FakeFileSystem::LocateParts(const std::vector<std::u16string_view>& parts, Node*& node, bool followLast, int hops) {
  node = nullptr;
  if (parts.empty()) return Status::NotFound;
  Node* n = FRoot.get();
  for (size_t i = 0; i < parts.size(); ++i) {
    if (n->disconnected) return Status::Failed;
    if (n->denied) return Status::AccessDenied;
    Node* child = Child(n, parts[i]);
    if (!child) return Status::NotFound;
    // A link in the middle is followed in any case, a link named last only on request.
    if (!child->linkTarget.empty() && (i + 1 < parts.size() || followLast)) {
      // Windows gives up on a chain of links at some depth; so does the fake.
      if (hops >= 31) return Status::Failed;
      // The target replaces the parts up to the link and the walk starts over at the root: with
      // "C:\\link" leading to "D:\\data", "C:\\link\\x" becomes "D:", "data", "x".
      std::vector<std::u16string_view> rest = FileParts(child->linkTarget);
      rest.insert(rest.end(), parts.begin() + static_cast<std::ptrdiff_t>(i) + 1, parts.end());
      return LocateParts(rest, node, followLast, hops + 1);
    }
    n = child;
  }
  // The loop tests the nodes it steps down from, so the last one still needs its own test.
  if (n->disconnected) return Status::Failed;
  node = n;
  return Status::Ok;
}

Status FakeFileSystem::FinalPath(std::u16string_view path, std::u16string& finalPath) {
  finalPath.clear();
  std::vector<std::u16string_view> parts = FileParts(path);
  if (parts.empty()) return Status::NotFound;
  // Each pass follows at most one link and the last must follow none, so 31 links resolve and a
  // loop of links ends in Failed, as in LocateParts.
  for (int hops = 0; hops < 32; ++hops) {
    std::u16string spelled;
    Node* n = FRoot.get();
    bool followed = false;
    for (size_t i = 0; i < parts.size() && !followed; ++i) {
      if (n->disconnected) return Status::Failed;
      if (n->denied) return Status::AccessDenied;
      Node* child = Child(n, parts[i]);
      if (!child) return Status::NotFound;
      if (!child->linkTarget.empty() && i + 1 < parts.size()) {
        std::vector<std::u16string_view> rest = FileParts(child->linkTarget);
        rest.insert(rest.end(), parts.begin() + static_cast<std::ptrdiff_t>(i) + 1, parts.end());
        // `rest` already holds the tail of the old parts, so they can be replaced; the next pass
        // starts with an empty `spelled`.
        parts = std::move(rest);
        followed = true;
        continue;
      }
      // Taking the entry's name turns short names and other casing into the stored spelling.
      spelled += (i == 0 ? u"" : u"\\") + child->entry.name;
      n = child;
    }
    if (!followed) {
      // A drive alone gets its closing backslash: "C:" becomes "C:\\", while "C:\\a" stays without
      // one.
      finalPath = parts.size() == 1 ? spelled + u"\\" : spelled;
      return Status::Ok;
    }
  }
  return Status::Failed;
}

Status FakeFileSystem::QueryAttributes(std::u16string_view path, FileEntry& info) {
  if (FCountAttributeReads) {
    // Read again and again by a scan: counting must not copy the path each time.
    if (auto found = FAttributeReads.find(path); found != FAttributeReads.end())
      ++found->second;
    else
      FAttributeReads.emplace(FoldName(path), 1);
  }
  // The read was counted before this, so queries that fail count too.
  return Peek(path, info);
}

Status FakeFileSystem::Peek(std::u16string_view path, FileEntry& info) {
  Node* n = nullptr;
  Status status = Locate(path, n, false);
  if (status != Status::Ok) return status;
  if (n->readDenied) return Status::AccessDenied;
  info = n->entry;
  // Only ListFolder hands out names; an entry asked for by path comes back without one.
  info.name.clear();
  return Status::Ok;
}

Status FakeFileSystem::ListFolder(std::u16string_view folder, std::u16string_view pattern,
                                  std::vector<FileEntry>& entries) {
  Node* n = nullptr;
  Status status = Locate(folder, n);
  if (status != Status::Ok) return status;
  if (!n->entry.IsDirectory()) return Status::NotFound;
  // LocateParts lets a denied folder be found, so listing it is refused here.
  if (n->denied) return Status::AccessDenied;
  for (auto& [name, child] : n->children) {
    if (!MatchesWildcard(child->entry.name, pattern)) continue;
    entries.push_back(child->entry);
    // The entry is already in `entries`, so the caller gets a partial list together with Failed.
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
  // For a file from AddFileOfSize the content need not match the size in its entry.
  bytes = n->content;
  return Status::Ok;
}

Status FakeFileSystem::WriteFileBytes(std::u16string_view path, const std::string& bytes) {
  auto parts = FileParts(path);
  // A write needs a parent and a name; a drive alone is refused.
  if (parts.size() < 2) return Status::Failed;
  const std::u16string name(parts.back());
  parts.pop_back();
  Node* parent = nullptr;
  // The parent is resolved through links and must exist, since a write creates the file but no
  // folders.
  Status status = LocateParts(parts, parent, true, 0);
  if (status != Status::Ok) return status;
  if (!parent->entry.IsDirectory()) return Status::NotFound;
  if (parent->denied) return Status::AccessDenied;
  Node* n = Child(parent, name);
  // Writing to a link changes its target and leaves the link in place; a dangling link answers
  // NotFound and nothing is created.
  if (n && !n->linkTarget.empty()) {
    parts.push_back(name);
    if ((status = LocateParts(parts, n, true, 0)) != Status::Ok) return status;
  }
  if (!n) {
    auto& child = parent->children[FoldName(name)];
    child = std::make_unique<Node>();
    child->entry.name = name;
    child->entry.attributes = attr::Archive;
    n = child.get();
  }
  if (n->entry.IsDirectory()) return Status::AccessDenied;
  // `readDenied` is not tested, which is what lets a write replace a file that cannot be read.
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
  // The size must be taken before the content is moved away.
  n->entry.size = content.size();
  n->content = std::move(content);
}

void FakeFileSystem::AddFileOfSize(std::u16string_view path, uint64_t size, uint32_t attributes) {
  Node* n = Create(path, false);
  n->entry.attributes = attributes & ~attr::Directory;
  n->entry.size = size;
}

// A path that names no entry is silently ignored, as in the other setters that use Find.
void FakeFileSystem::SetTimes(std::u16string_view path, int64_t creationTime, int64_t lastWriteTime) {
  if (Node* n = Find(path)) {
    n->entry.creationTime = creationTime;
    n->entry.lastWriteTime = lastWriteTime;
  }
}

// Takes the whole subtree without looking at attributes or denial, so callers make those checks
// first. A link named last goes itself; its target stays.
void FakeFileSystem::Remove(std::u16string_view path) {
  auto parts = FileParts(path);
  if (parts.empty()) return;
  Node* parent = Walk(parts, parts.size() - 1);
  Node* n = parent ? Child(parent, parts.back()) : nullptr;
  if (!n) return;
  // Taken from the entry because the path may have used the short name, which is no key in
  // `children`.
  const std::u16string key = FoldName(n->entry.name);
  // Aliases go too, or a later entry of the same name would answer to the old short name.
  for (auto it = parent->shortNames.begin(); it != parent->shortNames.end();)
    it = it->second == key ? parent->shortNames.erase(it) : std::next(it);
  parent->children.erase(key);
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
  // 0 means a missing file as well as one never written.
  return n ? n->writes : 0;
}

void FakeFileSystem::Disconnect(std::u16string_view path) {
  if (Node* n = Find(path)) n->disconnected = true;
}

void FakeFileSystem::BreakListing(std::u16string_view path) {
  if (Node* n = Find(path)) n->listingBreaks = true;
}

void FakeFileSystem::AddJunction(std::u16string_view path, std::u16string_view target) {
  Node* n = Create(path, true);
  n->entry.attributes = attr::Directory | attr::ReparsePoint;
  // LocateParts and FinalPath recognise a link by its target, callers by the attribute, so both
  // are set together. The target is looked up on each walk and may be added later.
  n->linkTarget = std::u16string(target);
}

void FakeFileSystem::AddSymbolicLink(std::u16string_view path, std::u16string_view target, bool folder) {
  Node* n = Create(path, folder);
  n->entry.attributes = (folder ? attr::Directory : attr::Archive) | attr::ReparsePoint;
  n->linkTarget = std::u16string(target);
}

void FakeFileSystem::SetShortName(std::u16string_view path, std::u16string_view shortName) {
  auto parts = FileParts(path);
  if (parts.empty()) return;
  Node* parent = Walk(parts, parts.size() - 1);
  Node* n = parent ? Child(parent, parts.back()) : nullptr;
  if (n) parent->shortNames[FoldName(shortName)] = FoldName(n->entry.name);
}

Status FakeFileSystem::LongPathName(std::u16string_view path, std::u16string& longPath) {
  const auto parts = FileParts(path);
  // FileParts drops leading separators, so the two of a "\\\\server\\share" path are put back
  // here.
  std::u16string out = path.substr(0, 2) == u"\\\\" ? u"\\\\" : u"";
  for (size_t i = 0; i < parts.size(); ++i) {
    Node* n = nullptr;
    // Each prefix is located on its own without following its last link, so a link keeps its own
    // name in the result, unlike in FinalPath.
    const Status status =
        LocateParts(std::vector<std::u16string_view>(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(i) + 1), n,
                    false, 0);
    if (status != Status::Ok) return status;
    out += (i == 0 ? u"" : u"\\") + n->entry.name;
  }
  if (parts.empty()) return Status::NotFound;
  if (parts.size() == 1 || (!path.empty() && (path.back() == u'\\' || path.back() == u'/'))) out += u'\\';
  longPath = out;
  return Status::Ok;
}

bool FakeFileSystem::HoldsFile(std::u16string_view path) {
  FileEntry info;
  // A link is judged by its own entry, so a dangling file link counts as a file; an unreadable one
  // does not.
  return Peek(path, info) == Status::Ok && !info.IsDirectory();
}

int32_t FakeFileSystem::AttributeReads(std::u16string_view path) const {
  const auto found = FAttributeReads.find(path);
  return found == FAttributeReads.end() ? 0 : found->second;
}

void FakeFileSystem::AllowUnelevatedChanges(std::u16string_view path) {
  // Without its closing backslash "C:\\" is kept as "C:", so that the test for a following
  // backslash works for drives too.
  std::u16string folded = FoldName(path);
  while (!folded.empty() && folded.back() == u'\\') folded.pop_back();
  FUnelevatedFolders.push_back(std::move(folded));
}

bool FakeFileSystem::UnelevatedMayChange(std::u16string_view path) const {
  const std::u16string folded = FoldName(path);
  // The unit after the prefix must be a backslash: "C:\\Temp" covers "C:\\Temp\\a" but not
  // "C:\\Template".
  for (const std::u16string& folder : FUnelevatedFolders)
    if (folded.starts_with(folder) && (folded.size() == folder.size() || folded[folder.size()] == u'\\')) return true;
  return false;
}

}  // namespace platform
