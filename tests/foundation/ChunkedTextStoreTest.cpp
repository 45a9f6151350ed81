#include "foundation/containers/ChunkedTextStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

uint32_t Put(TChunkedTextStore& store, TextView text) {
  uint32_t offset = 0;
  char16_t* out = store.Reserve(text.size(), offset);
  std::copy(text.begin(), text.end(), out);
  return offset;
}

// Texts stay where they were written while chunks are added, a text longer
// than a chunk gets its own, and a text never straddles two chunks.
TEST(ChunkedTextStore, TextsStayInPlaceAcrossChunks) {
  TChunkedTextStore store;
  std::vector<std::pair<uint32_t, Text>> written;
  const Text longText(TChunkedTextStore::ChunkUnits + 7, u'L');
  for (int i = 0; i < 3000; ++i) {
    const Text text = i == 1500 ? longText : u"text" + IntToStr(i) + Text(static_cast<size_t>(i % 37), u'x');
    const uint32_t offset = Put(store, text);
    written.emplace_back(offset, text);
    ASSERT_EQ(store.View(offset, static_cast<uint32_t>(text.size())), text) << i;
  }
  for (const auto& [offset, text] : written) EXPECT_EQ(store.View(offset, static_cast<uint32_t>(text.size())), text);
}

TEST(ChunkedTextStore, ClearStartsOverInTheKeptChunk) {
  TChunkedTextStore store;
  for (int i = 0; i < 2000; ++i) Put(store, u"some text " + IntToStr(i));
  Put(store, Text(TChunkedTextStore::ChunkUnits * 2, u'L'));
  EXPECT_GT(store.Used(), TChunkedTextStore::ChunkUnits * 2);
  store.Clear();
  EXPECT_EQ(store.Used(), 0u);
  EXPECT_EQ(Put(store, u"again"), 0u);
  EXPECT_EQ(store.View(0, 5), u"again");
  TChunkedTextStore onlyLong;
  Put(onlyLong, Text(TChunkedTextStore::ChunkUnits + 1, u'L'));
  onlyLong.Clear();
  EXPECT_EQ(Put(onlyLong, u"short"), 0u);
  EXPECT_EQ(onlyLong.View(0, 5), u"short");
}

// A shrunk store gives back the unwritten end of a last chunk below the full
// size, keeps every text in place and goes on growing from a new chunk; a full
// chunk and an empty store stay as they are.
TEST(ChunkedTextStore, ShrinkingKeepsTheTextsAndGivesBackTheUnwrittenEnd) {
  const std::vector<std::pair<int, bool>> cases = {{0, false}, {1, true}, {5, true}, {40, true}, {400, false}};
  for (const auto& [texts, shrinks] : cases) {
    SCOPED_TRACE(texts);
    TChunkedTextStore store;
    std::vector<std::pair<uint32_t, Text>> written;
    auto put = [&store, &written](const Text& text) {
      written.emplace_back(Put(store, text), text);
      return written.back().first;
    };
    for (int i = 0; i < texts; ++i) put(u"c:\\program files\\vendor " + IntToStr(i) + u"\\");
    const size_t before = store.Held();
    store.ShrinkToFit();
    if (shrinks) {
      EXPECT_LT(store.Held(), before);
      EXPECT_EQ(put(u"next") & (TChunkedTextStore::ChunkUnits - 1), 0u) << "starts a chunk";
    } else {
      EXPECT_EQ(store.Held(), before);
    }
    for (int i = 0; i < 300; ++i) put(u"after " + IntToStr(i));
    for (const auto& [offset, text] : written) EXPECT_EQ(store.View(offset, static_cast<uint32_t>(text.size())), text);
  }
}

}  // namespace
