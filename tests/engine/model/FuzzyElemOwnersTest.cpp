// The table of every program's name-element patterns: moving an item to a
// better-named program asks only the programs it lists for the item, so one it
// misses keeps an item from the program that owns it.
#include <algorithm>

#include "engine/model/ModelFixture.h"
#include "engine/model/index/FuzzyElemOwners.h"

namespace {

class FuzzyElemOwnerTable : public ModelTest {
 protected:
  static TStringList Patterns(std::initializer_list<const char16_t*> texts) {
    TStringList list;
    for (const char16_t* text : texts) list.Add(text);
    return list;
  }

  std::vector<const TApp*> OwnersIn(TextView text) const {
    std::vector<const TApp*> owners;
    table.AddOwnersIn(text, owners);
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    return owners;
  }

  std::vector<const TApp*> Sorted(std::vector<const TApp*> apps) const {
    std::sort(apps.begin(), apps.end());
    return apps;
  }

  TFuzzyElemOwners table;
  // Only their addresses are used: the table never reads a program.
  std::shared_ptr<TApp> a = MakeApp(u"Zorblax Editor"), b = MakeApp(u"Quuxco Painter"), c = MakeApp(u"Qx");
};

TEST_F(FuzzyElemOwnerTable, EveryProgramWithAPatternInTheTextIsListed) {
  table.Set(a.get(), Patterns({u"zorblax", u"zorblax labs", u"ed"}));
  table.Set(b.get(), Patterns({u"QUUXCO", u"labs"}));
  table.Set(c.get(), Patterns({u"q", u"zorblaxian"}));
  struct Case {
    const char16_t* text;
    std::vector<const TApp*> owners;
  } cases[] = {
      {u" zorblax ", {a.get()}},                                // the whole text
      {u"Roaming\\ZORBLAX", {a.get()}},                         // at the end, in other case
      {u"zorblaxia", {a.get()}},                                // a longer pattern with the same start is not there
      {u" zorblaxian quuxco ", {a.get(), b.get(), c.get()}},    // several, a one-unit pattern among them
      {u"edit", {a.get()}},                                     // a two-unit pattern at the start
      {u"acme labs", {b.get()}},
      {u"nothing here", {}},
      {u"", {}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(TextToUtf8(t.text));
    EXPECT_EQ(OwnersIn(t.text), Sorted(t.owners));
  }
}

TEST_F(FuzzyElemOwnerTable, AProgramSetAgainOrForgottenAnswersWithWhatItHasNow) {
  table.Set(a.get(), Patterns({u"zorblax", u"shared"}));
  table.Set(b.get(), Patterns({u"quuxco", u"shared"}));
  EXPECT_EQ(OwnersIn(u"a shared folder"), Sorted({a.get(), b.get()}));
  const uint64_t before = table.Generation();
  EXPECT_TRUE(table.KnowsUnchangedSince(a.get(), before));
  EXPECT_FALSE(table.KnowsUnchangedSince(c.get(), before)) << "never set: to be asked";

  table.Set(a.get(), Patterns({u"zorblax pro"}));
  EXPECT_FALSE(table.KnowsUnchangedSince(a.get(), before)) << "its answers changed after that moment";
  EXPECT_TRUE(table.KnowsUnchangedSince(b.get(), before));
  EXPECT_EQ(OwnersIn(u"a shared folder"), Sorted({b.get()}));
  EXPECT_EQ(OwnersIn(u"zorblax"), Sorted({}));
  EXPECT_EQ(OwnersIn(u"zorblax pro 2"), Sorted({a.get()}));

  table.Forget(b.get());
  EXPECT_FALSE(table.KnowsUnchangedSince(b.get(), table.Generation()));
  EXPECT_EQ(OwnersIn(u"a shared folder"), Sorted({}));
  table.Clear();
  EXPECT_TRUE(table.Empty());
  EXPECT_EQ(OwnersIn(u"zorblax pro"), Sorted({}));
}

}  // namespace
