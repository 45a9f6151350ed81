#pragma once
// What one removal run may touch: only what its data list shows when the run
// starts, and never what a listed program that stays holds. The run sets it
// for its length (TActiveRemovalScope); the checked door and the run's passes
// consult it. Filled before the run, then read only; user-interface thread
// only.
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

class TApp;

class TRemovalScope {
 public:
  using TLog = std::function<void(TextView line)>;
  explicit TRemovalScope(TLog log = nullptr) : FLog(std::move(log)) {}

  // An item the list shows: a file, folder, key, value, or a pattern with one
  // closing "*" (what begins with the part before it is shown).
  void AddShown(TextView item);
  // A program that stays: its confirmed data and its anchors; a folder or key
  // covers what lies inside.
  void AddStaying(const std::shared_ptr<TApp>& app);
  // A program being removed: what lies inside its folders and keys is not a
  // staying program's through a wider folder around them (the maker's).
  void AddRemoved(const TApp& app);

  // The item is, or lies inside, an item the list shows.
  bool Shows(TextView item) const;
  // The name of a staying program that holds the item, a folder or key around
  // it, or anything inside it (deleting a tree takes what lies in it), or
  // empty. The scan's ownership index answers too: its deepest held container
  // around the item, when a staying program holds it.
  Text HolderOf(TextView item) const;
  // True when no staying program holds the item; else says so once in the log.
  bool Permits(TextView item) const;

 private:
  static Text Key(TextView item);
  Text IndexHolderOf(TextView item, size_t removedDepth) const;
  TLog FLog;
  std::unordered_set<Text> FShown;
  std::vector<Text> FShownPrefixes;
  std::map<Text, Text> FKept;  // key to the holder's name; ordered, for what lies inside an item
  std::unordered_set<Text> FRemoved;
  TStringList FStayingIDs;
  std::unordered_map<Text, std::shared_ptr<TApp>> FStaying;  // by AppID
  mutable std::unordered_map<Text, Text> FHolderMemo;
  mutable std::unordered_set<Text> FReported;
};

// The scope in force, or none (outside a run everything the door lets pass may go).
const TRemovalScope* ActiveRemovalScope();

// Puts a scope in force for its own lifetime; the previous one comes back after.
class TActiveRemovalScope {
 public:
  explicit TActiveRemovalScope(const TRemovalScope& scope);
  ~TActiveRemovalScope();
  TActiveRemovalScope(const TActiveRemovalScope&) = delete;
  TActiveRemovalScope& operator=(const TActiveRemovalScope&) = delete;

 private:
  const TRemovalScope* FPrevious;
};
