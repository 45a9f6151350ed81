#pragma once
// Whether a registry key or value item exists, in the 64-bit view. Only a key
// that is surely not there is remembered as missing (GLOB_RegKeyMissingCache);
// one that cannot be opened for want of rights exists, and an item that cannot
// be looked at counts as present. Answers are kept in GLOB_RegPathExistsCache.
// User-interface thread only.
#include "foundation/text/Text.h"

bool RegPathExistsCached(TextView item);
// The uncached test; it still reads and fills the missing-key memo.
bool RegPathExistsCore(TextView item);

// While one lives, the item it names (a key or value its holder has just read,
// so surely there) is answered without opening the key again; the answer is
// still remembered as any other. The newest note stands alone. Holds no copy:
// the item's text must outlive the note. User-interface thread only.
class TRegItemJustRead {
 public:
  explicit TRegItemJustRead(TextView item);
  ~TRegItemJustRead();
  TRegItemJustRead(const TRegItemJustRead&) = delete;
  TRegItemJustRead& operator=(const TRegItemJustRead&) = delete;

 private:
  const TRegItemJustRead* FOuter;
  TextView FItem;
  friend bool RegPathExistsCached(TextView item);
};
