#pragma once
// The item splitter of the detection validation: which part of an item names
// the program that owns it.
#include "foundation/text/Text.h"

struct TBCPSplit {
  Text A;               // the normalised item
  bool NoName = false;  // the item yields no application-specific element
  Text B;               // the application part, backslashes doubled; empty when none
  bool PKG = false;     // B is a Store package name
};

// What the item rules are asked about an item: only this reads the names they
// learn during a scan, so a memo may keep the rest of a split across them.
struct TBCPNameQuestion {
  bool open = false;   // false when the item alone decided the split
  bool steam = false;  // a Steam game's part: its name keeps its form
  Text reduced;        // the item's part the rules name
};

struct TBCPNameAnswer {
  bool noName = false;
  Text name;
  Text package;
  bool operator==(const TBCPNameAnswer&) const = default;
};

TBCPSplit BCP_SplitItem(TextView item);
// The same split written into `out`, whose texts keep their room; `item` must
// not view them.
void BCP_SplitItemInto(TextView item, TBCPSplit& out);

// All the head reads of its item: items alike in these split alike. The
// normal form is a view valid until this thread's next item normalisation.
struct TBCPHeadInput {
  TextView normal;
  bool endsWithBackslash = false;
};
TBCPHeadInput BCP_HeadInputOf(TextView item);

// The same split in its three steps. The head writes A, and B and the flags
// where the item alone decides them, else leaves the question open; the
// input's normal form must not view `out` or the question.
void BCP_SplitItemHead(const TBCPHeadInput& input, TBCPSplit& out, TBCPNameQuestion& question);
// May teach the item rules the name, and pump messages.
void BCP_AskItemName(const TBCPNameQuestion& question, TBCPNameAnswer& answer);
// B and the flags from the rules' answer to an open question.
void BCP_SplitItemTail(const TBCPNameAnswer& answer, bool steam, TBCPSplit& out);
