#pragma once
// An in-memory file tree of Windows paths ("C:\\Program Files\\App\\app.exe"),
// case-insensitive, with sizes, attributes, times and contents. Not safe across
// threads: tests build it and hand it to one thread at a time.
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/FileSystem.h"
#include "platform/fake/NameRules.h"

namespace platform {

class FakeFileSystem : public FileSystem {
 public:
  FakeFileSystem();
  ~FakeFileSystem() override;

  Status QueryAttributes(std::u16string_view path, FileEntry& info) override;
  Status ListFolder(std::u16string_view folder, std::u16string_view pattern, std::vector<FileEntry>& entries) override;
  Status ReadFileBytes(std::u16string_view path, std::string& bytes) override;
  Status WriteFileBytes(std::u16string_view path, const std::string& bytes) override;
  // The drives the tree holds, in the order of their letters.
  Status LogicalDriveRoots(std::vector<std::u16string>& roots) override;
  Status LongPathName(std::u16string_view path, std::u16string& longPath) override;

  // Building the machine; missing parent folders are created.
  void AddFolder(std::u16string_view path, uint32_t attributes = attr::Directory);
  void AddFile(std::u16string_view path, std::string content, uint32_t attributes = attr::Archive);
  // A file whose size matters but whose content does not.
  void AddFileOfSize(std::u16string_view path, uint64_t size, uint32_t attributes = attr::Archive);
  void SetTimes(std::u16string_view path, int64_t creationTime, int64_t lastWriteTime);
  void Remove(std::u16string_view path);
  // The entry's own attributes stay visible; its content (listing or reading it)
  // and everything below it answer AccessDenied.
  void DenyAccess(std::u16string_view path);
  // Who may change the entry, as far as safety cares: owned by administrators
  // (or SYSTEM) or by another account, and whether its access list lets only
  // administrators and SYSTEM in. Entries start owned by another account, open.
  struct Security {
    bool adminOwned = false;
    bool adminsOnly = false;
  };
  void SetSecurity(std::u16string_view path, Security security);
  // Nothing for an entry that is not there.
  std::optional<Security> GetSecurity(std::u16string_view path);
  // Neither the entry's attributes nor its content can be read (AccessDenied),
  // but a write may replace it: an access list that grants only writing.
  void DenyReading(std::u16string_view path);
  // How many writes replaced the file since it was added.
  int32_t WritesTo(std::u16string_view path);
  // A lost network share: the entry and everything below it answer Failed.
  void Disconnect(std::u16string_view path);
  // Listing the folder breaks off after its first entry and answers Failed.
  void BreakListing(std::u16string_view path);
  // Reparse points, as Windows resolves them: a path through the link goes on
  // in `target`, while the link's own entry (listed, or queried by its own
  // path) carries attr::ReparsePoint. A link to a missing target dangles.
  void AddJunction(std::u16string_view path, std::u16string_view target);
  void AddSymbolicLink(std::u16string_view path, std::u16string_view target, bool folder);
  // A process without the administrator's rights may change the folder (and so
  // everything below it): a user's profile, a temp folder, ProgramData's root.
  void AllowUnelevatedChanges(std::u16string_view path);
  // Whether `path` or a folder above it was so marked, as spelled (links not followed).
  bool UnelevatedMayChange(std::u16string_view path) const;
  // The entry answers to its 8.3 name too, as "PROGRA~1" answers for "Program Files".
  void SetShortName(std::u16string_view path, std::u16string_view shortName);
  // The path an opened handle would report: links on the way followed, the
  // last element not, every element by its long name.
  Status FinalPath(std::u16string_view path, std::u16string& finalPath);
  // How many times the attributes of `path` (case ignored) were read through
  // QueryAttributes. The fake's other parts model other calls of the system
  // and look through Peek and HoldsFile, which are not counted.
  int32_t AttributeReads(std::u16string_view path) const;
  // Counting is on from the start; a benchmark turns it off, so that the counts
  // do not weigh in the heap it measures.
  void CountAttributeReads(bool on) { FCountAttributeReads = on; }
  Status Peek(std::u16string_view path, FileEntry& info);
  bool HoldsFile(std::u16string_view path);

 private:
  struct Node;
  Node* Find(std::u16string_view path);
  // The node of `path` for an operation on it, or why there is none; a link
  // named last is followed only with `followLast`.
  Status Locate(std::u16string_view path, Node*& node, bool followLast = true);
  Status LocateParts(const std::vector<std::u16string_view>& parts, Node*& node, bool followLast, int hops);
  // The child named `name` (its long or its short name), or nullptr.
  static Node* Child(Node* parent, std::u16string_view name);
  Node* Walk(const std::vector<std::u16string_view>& parts, size_t depth);
  Node* Create(std::u16string_view path, bool folder);
  std::unique_ptr<Node> FRoot;
  std::unordered_map<std::u16string, int32_t, FoldedNameHash, FoldedNameEqual> FAttributeReads;  // by folded path
  bool FCountAttributeReads = true;
  std::vector<std::u16string> FUnelevatedFolders;  // folded, without a closing backslash
};

}  // namespace platform
