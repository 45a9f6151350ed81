/*
 * Checks a case-blind set of strings whose keys lie in sorted binary trees, one per key length,
 * with keys of 128 units or more together in the last. Building folds the keys and merges those
 * that become equal. Some tests ask only Exists, while others go through LengthClass to the node
 * array, where children are named by index and node 0 is the root.
 */
#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

#include "SearchTestSupport.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/containers/FastStringTree.h"

TEST(FastStringTree, AnswersMembershipIgnoringCase) {
  const TFastStringTree tree(std::vector<Text>{u"Program Files", u"common files", u""});
  EXPECT_TRUE(tree.Exists(u"PROGRAM FILES"));
  EXPECT_TRUE(tree.Exists(u"Common Files"));
  EXPECT_FALSE(tree.Exists(u""));
  // Both misses land in classes that hold keys: this one has 12 units like common files, the next
  // 13 like Program Files, differing in the last unit alone.
  EXPECT_FALSE(tree.Exists(u"program file"));
  EXPECT_FALSE(tree.Exists(u"program filet"));
}

TEST(FastStringTree, EachLengthIsAnsweredByItsOwnKeys) {
  // The probe stupe has the letters of setup in another order, and the 199 and 150 times x fall
  // into the same shared class as the key of 200, where length must be compared too.
  const TFastStringTree tree(std::vector<Text>{u"abc", u"setup", u"Program Files", Text(200, u'x')});
  const struct {
    Text probe;
    bool expected;
  } cases[] = {{u"ABC", true},         {u"abcd", false},         {u"ab", false},
               {u"SetUp", true},       {u"setups", false},       {u"stupe", false},
               {u"program files", true}, {u"program filez", false}, {u"x", false},
               {Text(200, u'X'), true}, {Text(199, u'x'), false}, {Text(150, u'x'), false}};
  for (const auto& c : cases) EXPECT_EQ(tree.Exists(c.probe), c.expected) << c.probe.size();
}

TEST(FastStringTree, BuildsFromAStringListWithoutDuplicates) {
  TStringList list;
  list.Add(u"Setup");
  list.Add(u"SETUP");
  const TFastStringTree tree(list);
  EXPECT_TRUE(tree.Exists(u"setup"));
  // A length without keys can give null, so this must end the test before the next line
  // dereferences it.
  ASSERT_NE(tree.LengthClass(5), nullptr);
  EXPECT_EQ(tree.LengthClass(5)->Nodes().size(), 1u);
}

TEST(FastStringTree, LongKeysShareTheLastLengthClass) {
  const std::vector<Text> keys = {Text(127, u'a'), Text(128, u'b'), Text(129, u'c'), Text(300, u'd')};
  const TFastStringTree tree(keys);
  for (const Text& key : keys) EXPECT_TRUE(tree.Exists(FastUpperCase(key))) << key.size();
  EXPECT_EQ(tree.LengthClass(128)->Nodes().size(), 3u);
  EXPECT_EQ(tree.LengthClass(127)->Nodes().size(), 1u);
  // The probe begins with all 300 units of a stored key in the same class, so only the length
  // tells them apart.
  EXPECT_FALSE(tree.Exists(Text(301, u'd')));
}

TEST(FastStringTree, RootIsTheMiddleKeyAndNodesArePreOrder) {
  const TFastStringTree tree(std::vector<Text>{u"ccc", u"AAA", u"bbb"});
  const auto& nodes = tree.LengthClass(3)->Nodes();
  ASSERT_EQ(nodes.size(), 3u);
  const TFastStringTreeSub& sub = *tree.LengthClass(3);
  EXPECT_EQ(sub.Key(nodes[0]), u"bbb");
  EXPECT_EQ(sub.Key(nodes[nodes[0].left]), u"aaa");
  EXPECT_EQ(sub.Key(nodes[nodes[0].right]), u"ccc");
  // Pre-order puts the root first, then its left subtree, then the right: sorted aaa, bbb, ccc are
  // stored as bbb, aaa, ccc.
  EXPECT_EQ(nodes[0].left, 1u);
  EXPECT_EQ(nodes[0].right, 2u);
}

// Keys handed over as views, already in walk order or not, with repeats that
// differ in case only: the same set and one node per folded key either way.
TEST(FastStringTree, BuildsFromViewsSortedOrNot) {
  const std::vector<TextView> sorted = {u"abc", u"ABC", u"abd", u"xyz", u"Program Files", u"program files"};
  const std::vector<TextView> shuffled = {u"xyz", u"program files", u"ABC", u"abd", u"Program Files", u"abc"};
  for (const auto* keys : {&sorted, &shuffled}) {
    const TFastStringTree tree{std::span<const TextView>(*keys)};
    for (const TextView key : *keys)
      EXPECT_TRUE(tree.Exists(FastUpperCase(key))) << ::testing::PrintToString(Text(key));
    EXPECT_FALSE(tree.Exists(u"abe"));
    EXPECT_FALSE(tree.Exists(u"program filez"));
    ASSERT_NE(tree.LengthClass(3), nullptr);
    const auto& nodes = tree.LengthClass(3)->Nodes();
    // Four of the six keys have three units; abc and ABC merge, leaving abc, abd and xyz, whose
    // middle one is the root.
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(tree.LengthClass(3)->Key(nodes[0]), u"abd");
    EXPECT_EQ(tree.LengthClass(13)->Nodes().size(), 1u);
  }
}

TEST(FastStringTree, HashGivesTheKnownValues) {
  EXPECT_EQ(FastStringTreeHash(u""), 108u);
  EXPECT_EQ(FastStringTreeHash(u"a"), 399u);
  // Equal values do not mean equal texts: a and ab share one.
  EXPECT_EQ(FastStringTreeHash(u"ab"), 399u);
  EXPECT_EQ(FastStringTreeHash(u"abc"), 301u);
  EXPECT_EQ(FastStringTreeHash(u"ABC"), 301u);
  // A length past the text reads nothing beyond it.
  EXPECT_EQ(FastStringTreeHash(u"abcdefghijkl", 1000), FastStringTreeHash(u"abcdefghijkl"));
  // A negative length gives the value of the empty text.
  EXPECT_EQ(FastStringTreeHash(u"abc", -5), 108u);
}

TEST(FastStringTree, FoldsNonLatinKeysThroughTheLowerCaseTable) {
  const TFastStringTree tree(std::vector<Text>{u"\u0414\u043E\u043A\u0443\u043C\u0435\u043D\u0442\u044B", u"\u03A3\u03C5\u03C3\u03C4\u03B7\u03BC\u03B1"});
  EXPECT_TRUE(tree.Exists(u"\u0434\u043E\u043A\u0443\u043C\u0435\u043D\u0442\u044B"));
  EXPECT_TRUE(tree.Exists(u"\u03A3\u03A5\u03A3\u03A4\u0397\u039C\u0391"));
  EXPECT_FALSE(tree.Exists(u"\u0434\u043E\u043A\u0443\u043C\u0435\u043D\u0442\u0461"));
}

TEST(FastStringTree, AgreesWithAPlainSetOverGeneratedKeys) {
  search_test::Rng rng(5);
  std::vector<Text> keys;
  std::unordered_set<Text> plain;
  for (int i = 0; i < 5000; ++i) {
    keys.push_back(search_test::RandomText(rng, 1, 20));
    plain.insert(FastLowerCase(keys.back()));
  }
  const TFastStringTree tree(keys);
  for (const Text& key : keys) ASSERT_TRUE(tree.Exists(key)) << ::testing::PrintToString(key);
  for (int i = 0; i < 20000; ++i) {
    const Text probe = search_test::RandomText(rng, 1, 20);
    // Random probes test the false answers too, which looking up the stored keys cannot.
    ASSERT_EQ(tree.Exists(probe), plain.count(FastLowerCase(probe)) > 0) << ::testing::PrintToString(probe);
  }
}

// The search walks each class as a sorted tree: an in-order walk must give the
// folded keys in code-unit order, also past a long shared beginning and for
// units whose low byte equals that of another (a byte-wise order would differ).
TEST(FastStringTree, EachClassIsOrderedByCodeUnits) {
  search_test::Rng rng(11);
  std::vector<Text> keys;
  for (int i = 0; i < 3000; ++i) {
    const Text tail = search_test::RandomText(rng, 1, 6);
    keys.push_back(i % 2 == 0 ? tail : Text(u"Common Files\\") + tail);
  }
  // These have at least 128 units, so they put keys of different lengths with a long common
  // beginning into the last class.
  for (int i = 0; i < 40; ++i) keys.push_back(Text(128 + rng.Below(4), u'a') + search_test::RandomText(rng, 0, 3));
  const TFastStringTree tree(keys);
  for (int32_t length = 1; length <= 128; ++length) {
    const TFastStringTreeSub* sub = tree.LengthClass(length);
    if (sub == nullptr) continue;
    std::vector<Text> inOrder;
    const auto walk = [&](auto& self, uint32_t node) -> void {
      const TFastStringTreeSub::TTreeNode& n = sub->Nodes()[node];
      // Node 0 is the root and nobody's child, so index 0 can stand for no child.
      if (n.left != 0) self(self, n.left);
      inOrder.emplace_back(sub->Key(n));
      if (n.right != 0) self(self, n.right);
    };
    walk(walk, 0);
    // A differing count would mean nodes that the root does not reach, or that are reached twice.
    ASSERT_EQ(inOrder.size(), sub->Nodes().size()) << length;
    for (size_t k = 1; k < inOrder.size(); ++k) {
      const Text& a = inOrder[k - 1];
      const Text& b = inOrder[k];
      // Length decides before content, which matters only in class 128, where lengths mix. The
      // strict comparison also rules out equal neighbours.
      ASSERT_TRUE(a.size() < b.size() || (a.size() == b.size() && a < b))
          << length << ": " << ::testing::PrintToString(a) << " " << ::testing::PrintToString(b);
    }
    for (const Text& key : inOrder) EXPECT_EQ(key, FastLowerCase(key));
  }
}
