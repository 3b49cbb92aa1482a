/*
 * Exercises three lists: object pointers, unsigned ids with an attached pointer, and strings with
 * an attached object. Ownership is checked by counting: TCounted raises a shared counter when
 * built and lowers it when destroyed, and the fixture resets it before each of its tests and
 * expects zero afterwards. Ids and Strings copy a list into a vector so that its whole order is
 * compared at once. The id tests do without the fixture, because they attach only addresses of
 * local integers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utils/exceptions.h"
#include "utils/fast_string_list.h"
#include "utils/id_list.h"
#include "utils/object_list.h"

namespace {

// Counts live instances so tests can see exactly what a list freed.
struct TCounted : TObject {
  explicit TCounted(int V = 0) : Value(V) { ++Alive; }
  // The lists delete through TObject pointers, so the count falls only because the base destructor
  // is virtual.
  ~TCounted() override { --Alive; }
  int Value;
  static int Alive;
};
int TCounted::Alive = 0;

class ListsTest : public ::testing::Test {
 protected:
  void SetUp() override { TCounted::Alive = 0; }
  // Runs after the test body has returned, so its local lists and objects are already destroyed
  // and whatever still counts was leaked.
  void TearDown() override { EXPECT_EQ(TCounted::Alive, 0) << "objects leaked"; }
};

std::vector<uint32_t> Ids(const TIDList& L) {
  std::vector<uint32_t> R;
  for (int32_t I = 0; I < L.GetCount(); ++I) R.push_back(L.Get(I));
  return R;
}

std::vector<std::u16string> Strings(const TFastStringList& L) {
  std::vector<std::u16string> R;
  for (int32_t I = 0; I < L.Count(); ++I) R.push_back(L.Get(I));
  return R;
}

// The cast is unchecked: the entry must be a TCounted and not null.
int ValueAt(const THtObjectList& L, int32_t I) {
  return static_cast<TCounted*>(L.Get(I))->Value;
}

}  // namespace

// ---- THtObjectList ----

TEST_F(ListsTest, OwningListFreesOnClearDeleteRemovePutAndDestroy) {
  {
    // The inner block ends the list's life before the last check, so that its destructor is tested
    // too.
    THtObjectList L(true);
    for (int I = 0; I < 5; ++I) L.Add(new TCounted(I));
    L.Delete(0);
    EXPECT_EQ(TCounted::Alive, 4);
    // Remove returns the position the object had, which is 0 here, and frees the object.
    EXPECT_EQ(L.Remove(L.Get(0)), 0);
    EXPECT_EQ(TCounted::Alive, 3);
    // The count stays at 3 because one object is built and one is freed.
    L.Put(0, new TCounted(9));  // replaced item is freed
    EXPECT_EQ(TCounted::Alive, 3);
    L.Put(0, L.Get(0));  // putting the same item back must not free it
    EXPECT_EQ(ValueAt(L, 0), 9);
    L.Clear();
    EXPECT_EQ(TCounted::Alive, 0);
    EXPECT_EQ(L.Count(), 0);
    L.Add(new TCounted);
  }  // destructor frees the rest
  EXPECT_EQ(TCounted::Alive, 0);
}

TEST_F(ListsTest, ExtractAndNonOwningListsDoNotFree) {
  // These three live on the stack, so a list that freed them would corrupt memory. With the heap
  // object below, four are alive.
  TCounted A(1), B(2), C(3);
  THtObjectList Owning(true);
  Owning.Add(new TCounted(7));
  TObject* Taken = Owning.ExtractAt(0);
  EXPECT_EQ(Owning.Count(), 0);
  EXPECT_EQ(TCounted::Alive, 4);
  // Extracting hands the object to the caller, who now has to delete it.
  delete Taken;

  THtObjectList L(false);
  L.Add(&A);
  L.Add(&B);
  L.Add(&C);
  EXPECT_EQ(L.Extract(&B), &B);
  EXPECT_EQ(L.Extract(&B), nullptr);
  L.Delete(0);
  L.Clear();
  EXPECT_EQ(TCounted::Alive, 3);
}

TEST_F(ListsTest, ObjectListOrderOperationsAndIndexErrors) {
  THtObjectList L(true);
  for (int I = 0; I < 4; ++I) L.Add(new TCounted(I));
  L.Move(0, 3);                  // 1 2 3 0
  L.Exchange(0, 1);              // 2 1 3 0
  L.Insert(4, new TCounted(4));  // inserting at Count appends
  std::vector<int> Got;
  for (TObject* O : L) Got.push_back(static_cast<TCounted*>(O)->Value);
  EXPECT_EQ(Got, (std::vector<int>{2, 1, 3, 0, 4}));

  // The comparison returns a negative, zero or positive number. Subtracting is enough here because
  // the values are small and cannot overflow.
  L.Sort([](TObject* A, TObject* B) {
    return static_cast<TCounted*>(A)->Value - static_cast<TCounted*>(B)->Value;
  });
  for (int I = 0; I < 5; ++I) EXPECT_EQ(ValueAt(L, I), I);

  try {
    L.Get(5);
    FAIL() << "no exception";
  } catch (const EListError& E) {
    EXPECT_STREQ(E.what(), "SListIndexError");
    EXPECT_EQ(E.Index(), 5);
  }
  EXPECT_THROW(L.Get(-1), EListError);
  // With five entries, index 5 would still append, while 7 lies beyond the end.
  EXPECT_THROW(L.Insert(7, nullptr), EListError);
  EXPECT_THROW(L.Delete(5), EListError);
  EXPECT_EQ(L.IndexOf(nullptr), -1);
  EXPECT_EQ(L.Remove(nullptr), -1);
}

TEST_F(ListsTest, FreeListObjectsFreesButKeepsEntries) {
  // The list must not own its objects here. After FreeListObjects its entries dangle, and an
  // owning list would free them again in Clear.
  THtObjectList L(false);
  L.Add(new TCounted);
  L.Add(new TCounted);
  FreeListObjects(L);
  EXPECT_EQ(TCounted::Alive, 0);
  EXPECT_EQ(L.Count(), 2);
  L.Clear();  // not owning: must not touch the freed objects
  EXPECT_EQ(L.Count(), 0);
}

// ---- TIDList ----

TEST(IDListTest, SortedAddKeepsUnsignedOrderAndInsertionOrderOfEqualIds) {
  TIDList L;
  int A = 0, B = 0;
  // An id list starts out sorted, so Add chooses the position and returns it.
  EXPECT_TRUE(L.Sorted());
  L.AddObject(5, &A);
  L.Add(1);
  L.AddObject(5, &B);
  L.Add(0xFF000000u);  // above 0x7FFFFFFF: must sort as unsigned, not negative
  EXPECT_EQ(Ids(L), (std::vector<uint32_t>{1, 5, 5, 0xFF000000u}));
  EXPECT_EQ(L.GetObject(1), &A);
  EXPECT_EQ(L.GetObject(2), &B);

  // An equal id in the middle goes after all existing equal ones.
  int C = 0;
  EXPECT_EQ(L.AddObject(5, &C), 3);
  EXPECT_EQ(L.GetObject(3), &C);
  EXPECT_EQ(L.Add(0), 0);
  // Six entries are present by now and the largest unsigned id goes last, hence index 6.
  EXPECT_EQ(L.Add(0xFFFFFFFFu), 6);
}

TEST(IDListTest, FindReturnsFirstPositionNotBelowId) {
  TIDList L;
  for (uint32_t Id : {10u, 20u, 20u, 20u, 30u}) L.Add(Id);
  struct Case {
    uint32_t Id;
    bool Found;
    int32_t Index;
  } Cases[] = {{0, false, 0},  {10, true, 0}, {15, false, 1}, {20, true, 1},
               {25, false, 4}, {30, true, 4}, {31, false, 5}};
  for (const Case& C : Cases) {
    // The odd start value shows that Find sets the index on a miss as well. It is then the
    // insertion position: 25 gives 4, in front of 30, and 31 gives 5, the count.
    int32_t Index = -7;
    EXPECT_EQ(L.Find(C.Id, Index), C.Found) << C.Id;
    EXPECT_EQ(Index, C.Index) << C.Id;
  }
  EXPECT_EQ(L.IndexOf(20), 1);
  EXPECT_EQ(L.IndexOf(21), -1);

  TIDList Empty;
  int32_t Index = -7;
  EXPECT_FALSE(Empty.Find(3, Index));
  EXPECT_EQ(Index, 0);
}

TEST(IDListTest, CapacityGrowsByFourSixteenThenAQuarter) {
  TIDList L;
  std::vector<int32_t> Seen;
  for (uint32_t I = 0; I < 100; ++I) {
    L.Add(I);
    if (Seen.empty() || Seen.back() != L.Capacity()) Seen.push_back(L.Capacity());
  }
  // The steps are 4 up to a capacity of 12, then 16 up to 76, then a quarter rounded down: 76 + 19
  // = 95 and 95 + 23 = 118. Only changes of capacity are recorded.
  EXPECT_EQ(Seen, (std::vector<int32_t>{4, 8, 12, 28, 44, 60, 76, 95, 118}));
  EXPECT_EQ(L.GetCount(), 100);
  for (uint32_t I = 0; I < 100; ++I) EXPECT_EQ(L.Get(static_cast<int32_t>(I)), I);
}

TEST(IDListTest, ErrorsCarryFixedMessages) {
  TIDList L;
  L.Add(3);
  auto MessageOf = [](auto&& F) -> std::string {
    try {
      F();
    } catch (const EListError& E) {
      return E.what();
    }
    return "no exception";
  };
  EXPECT_EQ(MessageOf([&] { L.Get(1); }), "SListIndexError");
  EXPECT_EQ(MessageOf([&] { L.GetObject(-1); }), "SListIndexError");
  EXPECT_EQ(MessageOf([&] { L.Delete(1); }), "SListIndexError");
  // Put and Insert let the caller choose the position, which could break the order, so a sorted
  // list refuses both.
  EXPECT_EQ(MessageOf([&] { L.Put(0, 4); }), "SSortedListError");
  EXPECT_EQ(MessageOf([&] { L.Insert(0, 4); }), "SSortedListError");
  // Capacity may not fall below the number of entries, which is 1 here.
  EXPECT_EQ(MessageOf([&] { L.SetCapacity(0); }), "SListCapacityError");
  L.SetDuplicates(dupError);
  EXPECT_EQ(MessageOf([&] { L.Add(3); }), "SDuplicateString");
  L.SetDuplicates(dupIgnore);
  // An ignored duplicate returns the position of the entry already there.
  EXPECT_EQ(L.Add(3), 0);
  EXPECT_EQ(L.GetCount(), 1);
}

TEST(IDListTest, UnsortedListInsertsPutsAndSortsStably) {
  TIDList L;
  L.SetSorted(false);
  int A = 0, B = 0;
  L.Add(7);
  L.AddObject(2, &A);
  L.InsertObject(0, 2, &B);  // B before A among the 2s
  // Index 3 equals the count, so this appends, and the next line overwrites the 9.
  L.Insert(3, 9);
  L.Put(3, 0xF0000000u);
  EXPECT_EQ(Ids(L), (std::vector<uint32_t>{2, 7, 2, 0xF0000000u}));
  EXPECT_THROW(L.Insert(5, 1), EListError);

  // Switching sorting on sorts the entries at once. The two equal ids keep their order, B before
  // A, and their pointers move with them.
  L.SetSorted(true);
  EXPECT_EQ(Ids(L), (std::vector<uint32_t>{2, 2, 7, 0xF0000000u}));
  EXPECT_EQ(L.GetObject(0), &B);
  EXPECT_EQ(L.GetObject(1), &A);
  EXPECT_EQ(L.IndexOfObject(&A), 1);

  L.Delete(0);
  // Exchange is accepted on a sorted list and does not restore the order. The list is cleared
  // before Add is used again.
  L.Exchange(0, 2);
  EXPECT_EQ(Ids(L), (std::vector<uint32_t>{0xF0000000u, 7, 2}));
  L.Clear();
  EXPECT_EQ(L.GetCount(), 0);
  EXPECT_EQ(L.Add(4), 0);
}

// ---- TFastStringList ----

TEST_F(ListsTest, StringListFindIgnoresAsciiCaseAndReturnsFirstMatch) {
  TFastStringList L;
  L.SetSorted(true);
  // Needed to keep both "Color" and "color", which are equal when case is ignored. They stay in
  // the order they were added.
  L.SetDuplicates(dupAccept);
  for (const char16_t* S : {u"width", u"Color", u"align", u"color", u"Zeta"}) L.Add(S);
  EXPECT_EQ(Strings(L),
            (std::vector<std::u16string>{u"align", u"Color", u"color", u"width", u"Zeta"}));
  int32_t Index = -1;
  EXPECT_TRUE(L.Find(u"COLOR", Index));
  EXPECT_EQ(Index, 1);
  EXPECT_FALSE(L.Find(u"bgcolor", Index));
  EXPECT_EQ(Index, 1);  // insertion position
  EXPECT_FALSE(L.Find(u"zz", Index));
  EXPECT_EQ(Index, 5);
  // Only A-Z fold: non-ASCII letters compare exactly.
  L.Add(u"\u00C9t\u00E9");
  EXPECT_EQ(L.IndexOf(u"\u00E9t\u00E9"), -1);
  EXPECT_EQ(L.IndexOf(u"\u00C9T\u00C9"), -1);
  EXPECT_EQ(L.IndexOf(u"\u00C9T\u00E9"), 5);
}

TEST_F(ListsTest, StringListDuplicatesAndCaseSensitivity) {
  TFastStringList L;
  L.SetSorted(true);
  EXPECT_EQ(L.Add(u"a"), 0);
  EXPECT_EQ(L.Add(u"A"), 0);  // dupIgnore by default: same entry
  EXPECT_EQ(L.Count(), 1);
  L.SetDuplicates(dupError);
  EXPECT_THROW(L.Add(u"a"), EListError);
  // From here "A" is no longer a duplicate of "a", so dupError lets it in. By code unit it sorts
  // first, 0x41 before 0x61.
  L.SetCaseSensitive(true);
  L.Add(u"A");
  EXPECT_EQ(Strings(L), (std::vector<std::u16string>{u"A", u"a"}));
  EXPECT_EQ(L.IndexOf(u"a"), 1);
  EXPECT_THROW(L.Put(0, u"x"), EListError);
  EXPECT_THROW(L.Insert(0, u"x"), EListError);
}

TEST_F(ListsTest, StringListObjectsOwnershipAndFreeListObjects) {
  {
    TFastStringList L;
    L.fOwnsObjects = true;
    L.SetSorted(true);
    L.AddObject(u"b", new TCounted(2));
    L.AddObject(u"a", new TCounted(1));
    EXPECT_EQ(static_cast<TCounted*>(L.GetObject(0))->Value, 1);
    // The list is sorted, so index 0 is "a" with value 1, which is freed. Delete then frees value
    // 2, leaving only value 3 alive for the destructor.
    L.PutObject(0, new TCounted(3));  // old object freed
    L.Delete(1);
    EXPECT_EQ(TCounted::Alive, 1);
  }
  EXPECT_EQ(TCounted::Alive, 0);

  TFastStringList NotOwning;  // FreeListObjects frees even when the list does not own
  NotOwning.AddObject(u"x", new TCounted);
  NotOwning.AddObject(u"y", new TCounted);
  EXPECT_EQ(NotOwning.IndexOfObject(NotOwning.GetObject(1)), 1);
  // Unlike the function of the same name for object lists, this one also empties the list, so no
  // dangling entries remain.
  NotOwning.FreeListObjects();
  EXPECT_EQ(NotOwning.Count(), 0);
  EXPECT_EQ(TCounted::Alive, 0);
}

TEST_F(ListsTest, UnsortedStringListKeepsOrderAndSortsStably) {
  TFastStringList L;
  for (const char16_t* S : {u"b", u"B", u"a"}) L.Add(S);
  L.Insert(0, u"c");
  L.Put(1, u"bb");
  // "c" went in front of "b", "B" and "a", which moved "b" to index 1, where Put replaced it.
  EXPECT_EQ(Strings(L), (std::vector<std::u16string>{u"c", u"bb", u"B", u"a"}));
  EXPECT_EQ(L.IndexOf(u"BB"), 1);  // linear scan when unsorted
  L.Exchange(1, 2);
  L.SetSorted(true);
  // "B" comes before "bb" because, with case ignored, it is a prefix of it.
  EXPECT_EQ(Strings(L), (std::vector<std::u16string>{u"a", u"B", u"bb", u"c"}));
  EXPECT_THROW(L.Get(4), EListError);
}
