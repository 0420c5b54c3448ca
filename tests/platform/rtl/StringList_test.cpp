// String lists: text round trips, sorted insertion and lookup, the case rule and the copy.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StringList.h"

namespace {

// Checks string lists through their visible content: Lines copies a list into a vector, so that a
// whole list can be compared at once. The tests follow text into lines and back, then sorting,
// duplicates and the case rule, which together decide where Add puts a string and what a lookup
// finds. The rest covers error texts, ownership of attached objects, name=value lines and files.
// Several tests change a setting on a filled list, so their steps depend on the order they are
// written in.
std::vector<std::string> Lines(const TStringList& l) {
  std::vector<std::string> out;
  for (int i = 0; i < l.Count(); ++i) out.push_back(l[i]);
  return out;
}

TEST(StringList, TextBothWays) {
  using V = std::vector<std::string>;
  // A break ends a line rather than separating two, so "a\r\n" is one line and "\n" is one empty
  // line. Text ends every line with CR LF, so "a" does not come back unchanged.
  struct {
    const char* text;
    V lines;
    const char* back;
  } const cases[] = {
      {"", {}, ""},
      {"a", {"a"}, "a\r\n"},
      {"a\r\n", {"a"}, "a\r\n"},
      {"a\r\n\r\n", {"a", ""}, "a\r\n\r\n"},
      {"a\rb", {"a", "b"}, "a\r\nb\r\n"},
      {"a\n\rb", {"a", "", "b"}, "a\r\n\r\nb\r\n"},
      {"\n", {""}, "\r\n"},
      {"a\nb\n", {"a", "b"}, "a\r\nb\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TStringList l;
    // The old entry shows that SetText replaces the content instead of adding to it.
    l.Add("old");
    l.SetText(c.text);
    EXPECT_EQ(Lines(l), c.lines);
    EXPECT_EQ(l.Text(), c.back);
  }
}

TEST(StringList, SortedDuplicates) {
  // These live on the stack, which works because a list built without the owner argument does not
  // free its objects.
  TObject first, second;
  TStringList l;
  l.SetSorted(true);
  EXPECT_EQ(l.AddObject("beta", &first), 0);
  l.Add("alpha");
  // Adding "alpha" moved "beta" from 0 to 1, and the ignored duplicate returns the index of that
  // existing entry.
  EXPECT_EQ(l.AddObject("BETA", &second), 1);  // dupIgnore: the first stays
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"alpha", "beta"}));
  EXPECT_EQ(l.Objects(1), &first);

  l.SetDuplicates(TDuplicates::dupError);
  try {
    l.Add("Beta");
    FAIL();
  } catch (const EStringListError& e) {
    EXPECT_EQ(e.Message(), "Duplicate string");
  }

  // dupAccept keeps insertion order among equals, and Find returns the first of them.
  l.SetDuplicates(TDuplicates::dupAccept);
  l.AddObject("BETA", &second);
  l.Add("Beta");
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"alpha", "beta", "BETA", "Beta"}));
  int index = -1;
  EXPECT_TRUE(l.Find("bEtA", index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(l.Find("b", index));
  EXPECT_EQ(index, 1);  // the insertion point
  EXPECT_EQ(l.IndexOf("BETA"), 1);
}

TEST(StringList, CaseSensitiveResortsStably) {
  TStringList l;
  for (const char* s : {"b", "B", "a", "A", "ORDERS", "ORDER_ITEMS"}) l.Add(s);
  l.SetSorted(true);  // stable: equal ignoring case keep their order
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"a", "A", "b", "B", "ORDER_ITEMS", "ORDERS"}));
  EXPECT_EQ(l.IndexOf("orders"), 5);
  // The lookup follows the new rule at once: only "ORDERS" is in the list, so "orders" is no
  // longer found.
  l.SetCaseSensitive(true);
  EXPECT_EQ(l.IndexOf("orders"), -1);
  l.SetCaseSensitive(false);
  for (const char* s : {"B", "A"}) l.Add(s);  // now refused again
  EXPECT_EQ(l.Count(), 6);

  TStringList u;  // re-sort with the case rule: lower before upper
  // Upper case goes in first, so a stable sort that ignored case would give A, a, B, b. The
  // expected order can only come from the case rule.
  for (const char* s : {"B", "b", "A", "a"}) u.Add(s);
  u.SetCaseSensitive(true);
  u.SetSorted(true);
  EXPECT_EQ(Lines(u), (std::vector<std::string>{"a", "A", "b", "B"}));
}

TEST(StringList, UnsortedIndexOfFollowsCaseRule) {
  TStringList l;
  // The literal is split because e is a hex digit and would otherwise be read as part of the \xDF
  // escape.
  for (const char* s : {"Stra\xDF"
                        "e",
                        "ABC", "abc", "co-op"})
    l.Add(s);
  // Without case sensitivity the first match wins, which is "ABC" at 1 and not the exact "abc" at
  // 2.
  EXPECT_EQ(l.IndexOf("abc"), 1);
  // Ignoring case does not ignore punctuation: "co-op" and "coop" remain different strings.
  EXPECT_EQ(l.IndexOf("coop"), -1);
  EXPECT_EQ(l.IndexOf("STRA\xDF"
                      "E"),
            0);
  l.SetCaseSensitive(true);
  EXPECT_EQ(l.IndexOf("abc"), 2);
  EXPECT_EQ(l.IndexOf("STRA\xDF"
                      "E"),
            -1);
}

TEST(StringList, Errors) {
  TStringList l;
  l.Add("x");
  // Runs f and compares the error text. A missing error is recorded without ending the test, so
  // the later checks still run.
  const auto expectError = [](auto&& f, const char* message) {
    try {
      f();
      ADD_FAILURE() << "no error: " << message;
    } catch (const EStringListError& e) {
      EXPECT_EQ(e.Message(), message);
    }
  };
  expectError([&] { (void)l[1]; }, "List index out of bounds (1)");
  expectError([&] { l.Delete(-1); }, "List index out of bounds (-1)");
  // The list has one entry, so 2 lies beyond even the position after the last.
  expectError([&] { l.Insert(2, "y"); }, "List index out of bounds (2)");
  l.SetSorted(true);
  // Index 0 is valid here, so the refusal comes from the sorting alone: a caller's choice of
  // position could break the order.
  expectError([&] { l.Insert(0, "y"); }, "Operation not allowed on sorted list");
  expectError([&] { l.SetString(0, "y"); }, "Operation not allowed on sorted list");
}

// Counts its own destruction, to see which list frees what.
struct TCounted : TObject {
  explicit TCounted(int& n) : count(n) {}
  ~TCounted() override { ++count; }
  // Refers to the test's own counter, which must outlive every list that may free this object.
  int& count;
};

TEST(StringList, AssignSharesObjectsAndOwnerFrees) {
  int freed = 0;
  {
    // With true the list owns its objects and frees them.
    TStringList owner(true);
    owner.AddObject("a", new TCounted(freed));
    owner.AddObject("b", new TCounted(freed));
    {
      TStringList copy;
      copy.Add("gone");
      // Replaces "gone" and copies the object pointers, not the objects, so both lists refer to
      // the same two. Ownership does not come along, or the inner block would free them.
      copy.Assign(&owner);
      EXPECT_EQ(Lines(copy), (std::vector<std::string>{"a", "b"}));
      EXPECT_EQ(copy.Objects(1), owner.Objects(1));
    }
    EXPECT_EQ(freed, 0);  // the copy does not own them
    // An owning list frees the object together with its entry; the second object goes when the
    // list itself is destroyed.
    owner.Delete(0);
    EXPECT_EQ(freed, 1);
  }
  EXPECT_EQ(freed, 2);

  TStringList l;
  try {
    l.Assign(nullptr);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a nil to a TStringList");
  }
}

TEST(StringList, NamesAndValues) {
  TStringList l;
  l.SetText("Driver=SQLITE\r\nPath=/tmp/a=b\r\nplain");
  EXPECT_EQ(l.Names(0), "Driver");
  EXPECT_EQ(l.Names(2), "");
  // The line splits at its first '=', so the later one stays in the value. Names are matched
  // without regard to case, and a line without '=' has an empty name and an empty value.
  EXPECT_EQ(l.Values("path"), "/tmp/a=b");
  EXPECT_EQ(l.Values("plain"), "");
  EXPECT_EQ(l.IndexOfName("DRIVER"), 0);
}

TEST(StringList, FileRoundTrip) {
  const std::string name = GetTempDir() + "rtl_strlist_" + std::to_string(::getpid()) + ".txt";
  { std::ofstream(name, std::ios::binary) << "one\ntwo\r\n\xE9\r"; }
  TStringList l;
  l.LoadFromFile(name);
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"one", "two", "\xE9"}));
  l.SaveToFile(name);
  // LF, CR LF and CR are all read as breaks but written as CR LF, while the byte E9 passes through
  // unchanged.
  EXPECT_EQ(ReadFileToString(name), "one\r\ntwo\r\n\xE9\r\n");
  DeleteFile(name);
  EXPECT_THROW(l.LoadFromFile(name), EFOpenError);
}

}  // namespace
