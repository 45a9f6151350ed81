#pragma once
// One read of a path's attributes, as the existence, folder, date and size
// tests need it. While a scan runs, each path is read once in each view of WOW64
// file-system redirection and kept until the scan ends: the scan asks about
// the same paths again and again (a main executable about five times).
// Outside a scan every read goes to the machine, so a removal, the monitor or
// the display's finalisation after the scan sees a deletion at once.
// Kept only for the thread that opened it (the scan's, the user-interface
// thread; the scan starts no worker threads): reads on any other thread go to
// the machine and never touch it.
#include <cstdint>

#include "foundation/text/Text.h"
#include "platform/Status.h"

// What one read told: Ok with the entry's kind, creation time and size,
// NotFound, or what cannot be told (AccessDenied, Failed).
struct TAttributeRead {
  platform::Status FStatus = platform::Status::NotFound;
  bool FIsDirectory = false;
  int64_t FCreationTime = 0;
  uint64_t FSize = 0;
};

// Through the memo while it is open on this thread, from the machine otherwise.
TAttributeRead ReadAttributes(TextView path);
// True while the memo serves this thread: a path read again tells what it told.
bool AttributeReadsKept();

// The scan's driver opens the memo as the scan starts and closes it as the
// scan ends; both empty it.
void OpenAttributeMemo();
void CloseAttributeMemo();
// The register's entry: empties the memo and leaves it open or closed.
void EmptyAttributeMemo();
bool AttributeMemoEmpty();
