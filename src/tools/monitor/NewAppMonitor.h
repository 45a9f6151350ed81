#pragma once
// The new-software monitor's findings without its page: the start and current
// snapshots of the shortcuts, program folders and software keys, and the names
// of the programs whose traces appeared since the start. Not thread-safe: one
// thread at a time (the page's timer).
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

class TNewAppMonitor {
 public:
  TNewAppMonitor();

  // Empties the findings and takes the start snapshots.
  void TakeStartSnapshots();
  // Takes the current snapshots and names what appeared since the start; false
  // when there is no start snapshot or nothing has been found yet.
  bool Analyze();

  void Snapshot_Shortcuts(TStringList& target);
  void Snapshot_AppDirs(TStringList& target);
  void Snapshot_AppKeys(TStringList& target);
  // Appends what `current` holds and `initial` does not, in the order of `current`.
  void AddNewEntries(const TStringList& initial, const TStringList& current, TStringList& newEntries);
  void DetectNewSoftware(const TStringList& newEntries);

  TStringList FInit_Shortcuts, FInit_AppDirs, FInit_AppKeys;
  TStringList FCur_Shortcuts, FCur_AppDirs, FCur_AppKeys;
  TStringList FNewSoftware;
  TStringList FNewSoftwareAD1, FNewSoftwareAD2;

 private:
  void FirstPhase(const TStringList& newEntries, TStringList& keys);
  void SecondPhase(const TStringList& keys);
  // The name found as the three result lists keep it.
  void AddFound(TextView name, const Text& lower, const Text& letters);
};
