#include "engine/model/record/ItemList.h"

#include <algorithm>
#include <vector>

#include "foundation/containers/StringListTools.h"

namespace {

// Up to this many numbers a listed one is found quicker by looking at each than
// by reading texts on the way to its place.
constexpr size_t kMostNumbersLookedThrough = 64;

// A program lists a dozen or so items of a kind: room for so many from the
// first, rather than growing from one. ShrinkToFit gives back what is unused.
constexpr size_t kFirstNumbers = 16;

// Walks nest a few deep at most (a begin and an end each): more rooms are freed.
constexpr size_t kMostSpareRooms = 8;

std::vector<Text>& SpareRooms() {
  thread_local std::vector<Text> rooms;
  return rooms;
}

}  // namespace

void TItemList::TIterator::TakeSpareRoom(Text& text) {
  std::vector<Text>& rooms = SpareRooms();
  // Room for every room kept, so that giving one back never allocates.
  if (rooms.capacity() == 0) rooms.reserve(kMostSpareRooms);
  if (rooms.empty()) return;
  text.swap(rooms.back());
  rooms.pop_back();
}

void TItemList::TIterator::GiveBackRoom(Text& text) noexcept {
  std::vector<Text>& rooms = SpareRooms();
  // Only rooms that hold more than a short text inline are worth keeping.
  if (rooms.size() >= kMostSpareRooms || text.capacity() <= Text().capacity()) return;
  text.clear();
  rooms.push_back(std::move(text));
}

Text TItemList::operator[](int32_t index) const {
  Text text;
  ReadInto(index, text);
  return text;
}

std::vector<Text> TItemList::Strings() const {
  std::vector<Text> texts;
  texts.reserve(FNumbers.size());
  for (const Text& text : *this) texts.push_back(text);
  return texts;
}

TStringList TItemList::ToStringList() const {
  TStringList list = SortedUniqueList();
  // In order already: each text goes in after one comparison with the last.
  for (const Text& text : *this) list.Add(text);
  return list;
}

int32_t TItemList::IndexOf(TextView text) const {
  // One text, one number: the map finds it by hash, the list by number.
  const int64_t number = FMap->NumberOf(text);
  if (number < 0) return -1;
  const auto at = std::find(FNumbers.begin(), FNumbers.end(), static_cast<uint32_t>(number));
  return at == FNumbers.end() ? -1 : static_cast<int32_t>(at - FNumbers.begin());
}

bool TItemList::PlaceFor(TextView text, int32_t& index) const {
  static thread_local Text probe;
  const auto compare = [this, text](int32_t at) {
    ReadInto(at, probe);
    return CompareListText(probe, text, false);
  };
  // Items mostly come in order: one past the last goes there after a single comparison.
  if (FNumbers.empty() || compare(Count() - 1) < 0) {
    index = Count();
    return true;
  }
  int32_t low = 0, high = Count() - 1;
  while (low <= high) {
    const int32_t mid = low + (high - low) / 2;
    const int c = compare(mid);
    if (c == 0) {
      index = mid;
      return false;
    }
    if (c < 0)
      low = mid + 1;
    else
      high = mid - 1;
  }
  index = low;
  return true;
}

// One number, one text: in a longer list the search for its place meets it
// when it is listed, so no pass over every number turns a duplicate away.
bool TItemList::ListedAmongFew(uint32_t number) const {
  return FNumbers.size() <= kMostNumbersLookedThrough &&
         std::find(FNumbers.begin(), FNumbers.end(), number) != FNumbers.end();
}

int32_t TItemList::Insert(uint32_t number, TextView image) {
  int32_t index;
  if (!PlaceFor(image, index)) return -1;
  if (FNumbers.empty()) FNumbers.reserve(kFirstNumbers);
  FNumbers.insert(FNumbers.begin() + index, number);
  return index;
}

int32_t TItemList::AddNumber(uint32_t number) {
  if (ListedAmongFew(number)) return -1;
  static thread_local Text text;
  FMap->ReadItem(number, text);
  return Insert(number, text);
}

int32_t TItemList::AddNumber(uint32_t number, TextView image) {
  return ListedAmongFew(number) ? -1 : Insert(number, image);
}

void TItemList::Delete(int32_t index) { FNumbers.erase(FNumbers.begin() + index); }
