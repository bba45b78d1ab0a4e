/*
 * Checks sTeck as a doubly linked container that gives records back in the order they were pushed.
 * Several tests compare through Ids, which reads by Count and GetAt, so a fault in either shows up
 * there; the link test follows Head and Next itself instead. Counted turns node lifetime into a
 * number, and Steps puts a bound on how far long passes may walk.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/Records.h"
#include "model/sTeck.h"

namespace {

struct Rec {
  int id = 0;
  std::string name;
};

Rec MakeRec(int id) { return {id, "r" + std::to_string(id)}; }

// Counts live copies, so a test can see every node released.
struct Counted {
  static inline int live = 0;
  int value = 0;
  Counted() { ++live; }
  // Has to count as well: the destructor runs for copies too, so an uncounted copy would drive
  // live below the true number.
  Counted(const Counted& o) : value(o.value) { ++live; }
  Counted& operator=(const Counted&) = default;
  ~Counted() { --live; }
};

std::vector<int> Ids(const sTeck<Rec>& s) {
  std::vector<int> out;
  for (int i = 0; i < s.Count(); ++i) out.push_back(s.GetAt(i).id);
  return out;
}

}  // namespace

TEST(Stack, NewStackIsEmpty) {
  sTeck<Rec> s;
  EXPECT_EQ(s.Count(), 0);
  EXPECT_EQ(s.Head, nullptr);
}

TEST(Stack, PushOneThenGetIt) {
  sTeck<Rec> s;
  s.Push(MakeRec(7));
  EXPECT_EQ(s.Count(), 1);
  EXPECT_EQ(s.GetAt(0).id, 7);
  EXPECT_EQ(s.GetAt(0).name, "r7");
}

TEST(Stack, FirstInFirstOut) {
  sTeck<Rec> s;
  for (int id : {1, 2, 3}) s.Push(MakeRec(id));
  EXPECT_EQ(Ids(s), (std::vector<int>{1, 2, 3}));
}

TEST(Stack, GetAtClampsToTheEnds) {
  sTeck<Rec> s;
  for (int id : {1, 2, 3}) s.Push(MakeRec(id));
  const struct {
    int index;
    int id;
  } cases[] = {{-100, 1}, {-1, 1}, {0, 1}, {1, 2}, {2, 3}, {3, 3}, {100, 3}};
  for (const auto& c : cases) EXPECT_EQ(s.GetAt(c.index).id, c.id) << "index " << c.index;
}

// Negative indices land on the first record, as in GetAt, but an index at or past the count writes
// nothing: 3 leaves {1, 2, 3}, though GetAt(3) reads the last record.
TEST(Stack, SetAtReplacesOnlyThatRecord) {
  const struct {
    int index;
    std::vector<int> after;
  } cases[] = {
      {1, {1, 9, 3}},   {0, {9, 2, 3}},  {2, {1, 2, 9}},  {-1, {9, 2, 3}},
      {-50, {9, 2, 3}}, {3, {1, 2, 3}},  {100, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    sTeck<Rec> s;
    for (int id : {1, 2, 3}) s.Push(MakeRec(id));
    s.SetAt(c.index, MakeRec(9));
    EXPECT_EQ(Ids(s), c.after);
  }
}

TEST(Stack, SetAtReplacesEveryField) {
  sTeck<tApoint> s;
  tApoint a;
  a.Direction = "old";
  a.Ain[3] = 5;
  a.Slip = 6;
  s.Push(a);
  // b leaves Ain[3] and Slip at their defaults, so a 5 or 6 surviving from a would reveal a
  // partial overwrite.
  tApoint b;
  b.Direction = "new";
  b.Layout = 1;
  s.SetAt(0, b);
  const tApoint got = s.GetAt(0);
  EXPECT_EQ(got.Direction, "new");
  EXPECT_EQ(got.Layout, 1);
  EXPECT_EQ(got.Ain[3], 0);
  EXPECT_EQ(got.Slip, 0);
}

TEST(Stack, RecordsGoInAndComeOutByCopy) {
  sTeck<Rec> s;
  Rec r = MakeRec(1);
  s.Push(r);
  r.name = "changed after push";
  Rec out = s.GetAt(0);
  out.name = "changed after get";
  EXPECT_EQ(s.GetAt(0).name, "r1");
}

TEST(Stack, EmptyStackNeitherCrashesNorChanges) {
  sTeck<Rec> s;
  // With no record to clamp to, GetAt yields a default Rec and SetAt must not create a node.
  for (int index : {-1, 0, 5}) {
    const Rec got = s.GetAt(index);
    EXPECT_EQ(got.id, 0);
    EXPECT_EQ(got.name, "");
    s.SetAt(index, MakeRec(4));
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.Head, nullptr);
  }
}

TEST(Stack, PushLinksBothWays) {
  sTeck<Rec> s;
  for (int id = 1; id <= 5; ++id) s.Push(MakeRec(id));
  ASSERT_NE(s.Head, nullptr);
  EXPECT_EQ(s.Head->Prev, nullptr);
  int id = 1;
  const Elem<Rec>* last = nullptr;
  for (const Elem<Rec>* e = s.Head; e != nullptr; e = e->Next, ++id) {
    EXPECT_EQ(e->Data.id, id);
    EXPECT_EQ(e->Prev, last);
    last = e;
  }
  // Starts at 1 and grows once a node, so 6 means exactly five nodes were walked.
  EXPECT_EQ(id, 6);
}

TEST(Stack, DestructionReleasesEveryNode) {
  ASSERT_EQ(Counted::live, 0);
  {
    sTeck<Counted> s;
    Counted c;
    for (int i = 0; i < 1000; ++i) {
      c.value = i;
      s.Push(c);
    }
    // 1000 stored copies plus c itself; temporaries made during Push must already be gone.
    EXPECT_EQ(Counted::live, 1001);
  }
  EXPECT_EQ(Counted::live, 0);
}

TEST(Stack, AnyOrderOfIndicesReachesTheRightRecord) {
  // Jumps back and forth around the remembered position.
  sTeck<Rec> s;
  const int n = 100;
  for (int id = 0; id < n; ++id) s.Push(MakeRec(id));
  for (int index : {50, 51, 49, 10, 90, 2, 97, 98, 60, 30, 31, 0, 99, 1, 75, 74, 76, 25})
    EXPECT_EQ(s.GetAt(index).id, index);
}

TEST(Stack, MillionRecordPassesTakeAStepARecord) {
  sTeck<int> s;
  const int n = 1000000;
  for (int i = 0; i < n; ++i) s.Push(i);
  ASSERT_EQ(s.Count(), n);
  // Four passes, forward and back, within about a step a record; a walk from
  // the head for each record would take about n * n / 2 steps a pass, so a
  // pass gives up as soon as it is over its budget.
  long long mismatches = 0;
  // The budget counts from the steps already taken, so each pass is judged alone. Stopping early
  // leaves Steps above the budget, which makes the result false.
  const auto pass = [&](int from, int to, int by, auto&& visit) {
    const long long budget = s.Steps() + n + 10;
    for (int i = from; i != to && s.Steps() <= budget; i += by) visit(i);
    return s.Steps() <= budget;
  };
  EXPECT_TRUE(pass(0, n, 1, [&](int i) { s.SetAt(i, s.GetAt(i) * 2); }));
  EXPECT_TRUE(pass(0, n, 1, [&](int i) { mismatches += s.GetAt(i) != 2 * i; }));
  // Ends at -1 so that index 0 is still visited.
  EXPECT_TRUE(pass(n - 1, -1, -1, [&](int i) { mismatches += s.GetAt(i) != 2 * i; }));
  EXPECT_EQ(mismatches, 0);
}
