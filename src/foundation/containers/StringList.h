#pragma once
// The run-time string list: ordered texts, optionally sorted, case-insensitive and
// ignoring duplicates, with text-file reading and writing. Indexes are 0-based,
// like the classic list. One comparator (CompareListText) serves sorting,
// duplicate detection and look-up alike.
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/text/Text.h"

enum class TDuplicates { dupIgnore, dupAccept, dupError };
enum class TTextEncoding { Utf8, Utf8Bom, Ansi };

// A word sort in the manner of Windows, independent of the machine's locale:
// hyphen and apostrophe are ignored at the first level; symbols sort before
// digits before letters; letters compare through the lower-case table (or as
// they are when `caseSensitive`); an ordinal tie-break makes the order total.
// Answers <0, 0 or >0; 0 only for texts that are equal (ignoring case unless
// `caseSensitive`).
int CompareListText(TextView a, TextView b, bool caseSensitive);

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TStringList {
 public:
  TStringList() = default;
  TStringList(const TStringList&) = default;
  TStringList& operator=(const TStringList&) = default;
  // The source is left empty, so it takes the stamp of an empty list.
  TStringList(TStringList&& other) noexcept;
  TStringList& operator=(TStringList&& other) noexcept;

  bool Sorted() const { return FSorted; }
  void SetSorted(bool sorted);
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool caseSensitive);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates duplicates) { FDuplicates = duplicates; }

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  const Text& operator[](int32_t index) const { return FItems.at(static_cast<size_t>(index)); }
  const std::vector<Text>& Strings() const { return FItems; }
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }
  // Equal stamps mean the same texts in the same order, whichever lists they
  // come from: every change of content takes a stamp never used before, and a
  // copy carries its source's. Lets a structure built from a list tell cheaply
  // that the list has not changed since.
  uint64_t ContentStamp() const { return FContentStamp; }

  // Answers the index of the text, or -1 when a sorted list ignored it as a duplicate.
  // A sorted list with dupError throws std::invalid_argument on a duplicate.
  int32_t Add(Text text);
  // As Add, copying the text only when it goes in: for texts that are mostly there already.
  int32_t AddCopy(TextView text);
  void AddStrings(const TStringList& other);
  // As above, moving the texts instead of copying them; `other` is left empty.
  // A list sorted alike and ignoring duplicates, as long as a good part of this
  // one, is merged in one pass over both.
  void AddStrings(TStringList&& other);
  // Unsorted lists only (a sorted list throws std::logic_error).
  void Insert(int32_t index, Text text);
  void Set(int32_t index, Text text);
  void Delete(int32_t index);
  void Clear();
  // Room for `count` texts in all, so that a list filled at once grows once; the content and its stamp stay.
  void Reserve(size_t count) { FItems.reserve(count); }
  // Gives back the room held beyond the texts; the content and its stamp stay.
  void ShrinkToFit() { FItems.shrink_to_fit(); }
  // Hands the texts over in their order and leaves the list empty.
  std::vector<Text> TakeStrings();
  // Replaces the texts with `texts`, which stand in the list's order already and
  // hold nothing it would refuse: the rooms of the texts it held are reused.
  void AssignInOrder(std::span<const TextView> texts);
  void Sort();

  // Binary search when sorted, a linear search otherwise; -1 when absent.
  int32_t IndexOf(TextView text) const;
  // Sorted lists: true when found; `index` is the text's place or where it would go.
  bool Find(TextView text, int32_t& index) const;

  // The lines joined with CR LF, each line followed by one (as the classic Text).
  Text GetText() const;
  // Splits at CR, LF or CR LF; a final line break adds no empty line.
  void SetText(TextView text);

  // Through the platform's file system. Reading takes UTF-8 (with or without BOM)
  // and falls back to the ANSI code page when the bytes are not valid UTF-8.
  bool LoadFromFile(TextView path);
  bool SaveToFile(TextView path, TTextEncoding encoding = TTextEncoding::Utf8) const;

 private:
  int Compare(TextView a, TextView b) const { return CompareListText(a, b, FCaseSensitive); }
  // Where `text` goes, or false when a sorted list ignores it as a duplicate.
  bool PlaceFor(TextView text, int32_t& index) const;
  // The one body of both AddStrings: `TItems` is const when the texts are copied.
  template <class TItems>
  void AddAll(TItems& items);
  // `items` in this list's order without repeats: each text placed by one walk over both.
  void MergeInOrder(std::vector<Text>& items);
  void ContentChanged();

  std::vector<Text> FItems;
  uint64_t FContentStamp = 0;  // 0: empty since it was made
  bool FSorted = false;
  bool FCaseSensitive = false;
  TDuplicates FDuplicates = TDuplicates::dupAccept;
};
