/*
 * Checks how the base SQL executor collects statements and reports events, with no database
 * connection involved. AddStatement is the centre: it takes a text, may let one handler supply the
 * statement object and another refuse it, stores the lines and terminator, and updates the
 * executor's line count and change flag. The tests then read the stored statement back through its
 * caption, its lines and its notes. The tests of the line store itself use no executor and compare
 * a text shared from a larger buffer with a copied one. Statements belong to the executor, so
 * anything they point to must outlive it.
 */
#include "exec/qvrCustomSQLExec.h"

#include <gtest/gtest.h>

#include "platform/rtl/Hooks.h"

namespace {

// Counts destructions, to show a statement is freed exactly once.
struct CountedStatement : TStatement {
  // The counter is held by pointer and written in the destructor, so it must still exist when the
  // executor frees its remaining statements.
  CountedStatement(TCustomSQLExec* exec, int* destroyed)
      : TStatement(exec), destroyed_(destroyed) {}
  ~CountedStatement() override { ++*destroyed_; }
  int* destroyed_;
};

// Adds a statement with no object name, type or action. An empty terminator asks the executor for
// the default of its ServerType.
TStatement* Add(TCustomSQLExec& exec, const std::string& text, TStatementKind kind,
                const std::string& terminator = "") {
  return exec.AddStatement(text, kind, "", otNone, saNone, "", terminator);
}

}  // namespace

// Covers what AddStatement derives from text, kind and server. Empty text is refused unless the
// statement is a comment, and a given terminator wins over the server's default. CR LF, a lone LF
// and a lone CR each count as one break, so "a\r\nb\nc\rd" has 4 lines. Kinds such as skSelect,
// skSet and skCommit leave HasChanges false, while skInsert and skDescription set it.
TEST(AddStatement, Table) {
  struct Case {
    std::string text;
    TStatementKind kind;
    TServerType server;
    std::string terminator;
    bool added;
    std::string storedTerminator;
    int lines;
    bool changes;
  } cases[] = {
      {"", skStatement, stNone, "", false, "", 0, false},
      {"", skComment, stNone, "", true, "", 0, false},
      {"/* c */", skComment, stNone, "!!", true, "!!", 1, false},
      {"select 1", skStatement, stMSSQL, "", true, "\r\nGO\r\n", 1, true},
      {"select 1", skStatement, stASA, "", true, "\r\ngo\r\n", 1, true},
      {"select 1", skStatement, stASE, "", true, "\r\ngo\r\n", 1, true},
      {"select 1", skStatement, stLocalSQL, "", true, ";\r\n", 1, true},
      {"a\r\nb\nc\rd", skProcedure, stNone, "^", true, "^", 4, true},
      {"insert", skInsert, stNone, "", true, ";\r\n", 1, true},
      {"x", skConnect, stNone, "", true, ";\r\n", 1, false},
      {"x", skSet, stNone, "", true, ";\r\n", 1, false},
      {"x", skBlobFile, stNone, "", true, ";\r\n", 1, false},
      {"x", skCommit, stNone, "", true, ";\r\n", 1, false},
      {"x", skSelect, stNone, "", true, ";\r\n", 1, false},
      {"x", skDescription, stNone, "", true, ";\r\n", 1, true},
  };
  for (const auto& c : cases) {
    // Each case needs a fresh executor, because LineCount and HasChanges carry over from one added
    // statement to the next.
    TCustomSQLExec exec(nullptr);
    exec.ServerType = c.server;
    TStatement* st = Add(exec, c.text, c.kind, c.terminator);
    EXPECT_EQ(st != nullptr, c.added) << c.text;
    EXPECT_EQ(exec.HasChanges, c.changes) << c.text;
    if (!st) {
      EXPECT_EQ(exec.StatementCount(), 0);
      EXPECT_EQ(exec.LineCount, 0);
      continue;
    }
    EXPECT_EQ(exec.GetStatement(0), st);
    EXPECT_EQ(st->Exec, &exec);
    EXPECT_EQ(st->Terminator, c.storedTerminator) << c.text;
    EXPECT_EQ(st->LineCount, c.lines) << c.text;
    EXPECT_EQ(st->Lines.Count(), c.lines);
    // The executor counts one line more than the statement has: 4 lines give 5, and an empty
    // comment still gives 1.
    EXPECT_EQ(exec.LineCount, c.lines + 1);
  }
}

TEST(AddStatement, LinesAndCounts) {
  TCustomSQLExec exec(nullptr);
  TStatement* st = Add(exec, "one\r\ntwo\nthree\n", skStatement);
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->Lines.Count(), 3);  // a trailing break gives no empty last line
  EXPECT_EQ(st->Lines[1], "two");
  // Text() writes every break as CR LF and also ends the last line with one, whatever breaks came
  // in.
  EXPECT_EQ(st->Lines.Text(), "one\r\ntwo\r\nthree\r\n");
  Add(exec, "x", skStatement);
  EXPECT_EQ(exec.LineCount, 6);  // 3 + 1 and 1 + 1
  exec.Clear();
  EXPECT_EQ(exec.StatementCount(), 0);
  EXPECT_EQ(exec.LineCount, 0);
  EXPECT_FALSE(exec.HasChanges);
}

TEST(AddStatement, RefusedStatementIsFreedOnce) {
  int destroyed = 0;  // outlives the executor, whose statements count into it
  TCustomSQLExec exec(nullptr);
  TStatement* supplied = nullptr;
  // The handler receives a null reference and may put its own object there. The executor then owns
  // that object, even if the statement is refused later.
  exec.OnStatementCreate = [&](TObject* sender, TStatement*& statement) {
    EXPECT_EQ(sender, &exec);
    EXPECT_EQ(statement, nullptr);
    statement = supplied = new CountedStatement(&exec, &destroyed);
  };
  bool accept = false;
  // Accept arrives true, so a handler that does nothing lets the statement in. The flag is
  // captured by reference, which lets the same handler refuse the first statement and accept the
  // second.
  exec.OnStatementAdd = [&](TStatement* st, bool& Accept) {
    EXPECT_EQ(st, supplied);
    EXPECT_TRUE(Accept);
    Accept = accept;
  };
  // A refusal must leave no trace: the object is destroyed, and the count, the line total and
  // HasChanges stay as they were, although this kind would have set the flag.
  EXPECT_EQ(Add(exec, "select 1", skStatement), nullptr);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(exec.StatementCount(), 0);
  EXPECT_EQ(exec.LineCount, 0);
  EXPECT_FALSE(exec.HasChanges);

  accept = true;
  TStatement* st = Add(exec, "select 2", skStatement);
  EXPECT_EQ(st, supplied);  // the supplied object comes back, filled
  EXPECT_EQ(st->Lines[0], "select 2");
  EXPECT_EQ(destroyed, 1);
}

TEST(DeleteStatement, DestroysOnceAndKeepsOrder) {
  int destroyed = 0;  // outlives the executor, whose statements count into it
  TCustomSQLExec exec(nullptr);
  exec.OnStatementCreate = [&](TObject*, TStatement*& statement) {
    statement = new CountedStatement(&exec, &destroyed);
  };
  for (const char* text : {"a", "b", "c"}) Add(exec, text, skStatement);
  exec.DeleteStatement(0);
  EXPECT_EQ(destroyed, 1);
  ASSERT_EQ(exec.StatementCount(), 2);
  EXPECT_EQ(exec.GetStatement(0)->Lines[0], "b");
  EXPECT_EQ(exec.GetStatement(1)->Lines[0], "c");
}

// A table's caption is its name plus the action's suffix. A column reads "C (T): alter" whether
// its action is saCreate or saNone. Without a name the first line of the text is used, even for an
// action value outside the enumeration.
TEST(StatementCaption, Table) {
  struct Case {
    std::string name;
    TObjType type;
    TStatementAction action;
    std::string field;
    std::string text;
    std::string caption;
  } cases[] = {
      {"T", otTable, saDrop, "", "drop table T", "T: drop"},
      {"T", otTable, saInsert, "", "insert", "T: insert"},
      {"T", otColumn, saCreate, "C", "alter", "C (T): alter"},
      {"T", otColumn, saNone, "C", "alter", "C (T): alter"},
      {"", otNone, saNone, "", "first line\r\nsecond", "first line"},
      {"", otNone, saSetSchema, "", "set schema x", "set schema x"},
      {"S", otNone, saCommit, "", "commit", "S"},
      {"", otNone, static_cast<TStatementAction>(200), "", "odd", "odd"},
  };
  // Indexed by the numeric value of TStatementAction, from 0 to saDelete. The 15 entries must stay
  // in the enumeration's order, so a new action needs its entry at the same position.
  const char* suffixes[] = {"",
                            ": create",
                            ": alter",
                            ": drop",
                            ": empty body",
                            ": restore body",
                            ": create empty",
                            ": empty before drop",
                            "",
                            "",
                            "",
                            ": description",
                            ": insert",
                            ": update",
                            ": delete"};
  for (int a = 0; a <= saDelete; ++a)
    EXPECT_EQ(StatementActionSuffix(static_cast<TStatementAction>(a)), suffixes[a]);
  TCustomSQLExec exec(nullptr);
  for (const auto& c : cases) {
    TStatement* st = exec.AddStatement(c.text, skStatement, c.name, c.type, c.action, c.field, "");
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->GetCaption(), c.caption);
  }
  // Built directly instead of through AddStatement, so it has neither name nor lines, and the
  // caption must cope with a missing first line.
  TStatement empty(&exec);
  EXPECT_EQ(empty.GetCaption(), "");
}

TEST(DoErrorMessage, CountsWithAndWithoutHandler) {
  TCustomSQLExec exec(nullptr);
  exec.SetName("Exec1");
  std::vector<std::string> boxes;
  // The hook refers to the local vector, so the previous one has to be put back before the test
  // ends.
  TShowMessageHook previous = SetShowMessageHook([&](const std::string& t) { boxes.push_back(t); });
  exec.DoErrorMessage("no handler");
  EXPECT_EQ(exec.ErrorCount, 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "no handler");

  std::vector<std::string> heard;
  exec.OnErrorMessage = [&](TObject* sender, const std::string& text) {
    EXPECT_EQ(sender, &exec);
    heard.push_back(text);
  };
  exec.DoErrorMessage("handled");
  EXPECT_EQ(exec.ErrorCount, 2);
  EXPECT_EQ(heard, std::vector<std::string>{"handled"});
  EXPECT_EQ(boxes.size(), 1u);
  SetShowMessageHook(previous);

  EXPECT_TRUE(exec.Execute());  // the base resets the count
  EXPECT_EQ(exec.ErrorCount, 0);
}

TEST(CustomSQLExec, EventsWithoutHandlersAreSilent) {
  TCustomSQLExec exec(nullptr);
  exec.DoLogNextLine("dropped");
  exec.DoProgressUpdate(1, 2);
  exec.DoBeforeStatementExecute(0);
  exec.DoAfterStatementExecute(0);
  std::vector<std::string> log;
  exec.OnLogNextLine = [&](TObject* s, const std::string& t) {
    EXPECT_EQ(s, &exec);
    log.push_back(t);
  };
  int progress = -1;
  // Packs both arguments into one number: 3 and 4 give 304, while swapped arguments would give
  // 403.
  exec.OnProgressUpdate = [&](TObject*, int v, int m) { progress = v * 100 + m; };
  exec.DoLogNextLine("line");
  exec.DoProgressUpdate(3, 4);
  EXPECT_EQ(log, std::vector<std::string>{"line"});
  EXPECT_EQ(progress, 304);
  exec.SetCurrentSchema("S");
  EXPECT_EQ(exec.CurrentSchema, "S");
}

// A slice can be shared only if it already has the joined form: CR LF between lines and no break
// at the end. Any other slice is refused, as is text that lies outside the buffer.
TEST(StatementLines, SharesABufferOnlyInJoinedForm) {
  // The bars only separate the slices, and the offsets below skip them: "a\r\nb" takes 0 to 3, the
  // bar is 4, and "c\nd" starts at 5.
  auto buffer = std::make_shared<const std::string>("a\r\nb|c\nd|e\r\n|\r\nf|x\r\n\r\ny|z\r");
  const std::string_view all = *buffer;
  struct Case {
    std::string_view slice;
    bool shared;
    int lines;
  } cases[] = {
      {all.substr(0, 4), true, 2},    // "a\r\nb"
      {all.substr(5, 3), false, 2},   // "c\nd": a lone LF
      {all.substr(9, 3), false, 1},   // "e\r\n": a break at the end
      {all.substr(13, 3), true, 2},   // "\r\nf": an empty first line
      {all.substr(17, 6), true, 3},   // "x\r\n\r\ny": an empty line inside
      {all.substr(24, 2), false, 1},  // "z\r": a lone CR
      {std::string_view("elsewhere"), false, 1},
  };
  for (const auto& c : cases) {
    TStatementLines shared;
    EXPECT_EQ(shared.ShareText(buffer, c.slice), c.shared) << c.slice;
    TStatementLines copied;
    copied.SetText(c.slice);
    if (!c.shared) continue;
    EXPECT_EQ(shared.JoinedText().data(), c.slice.data());  // no copy
    EXPECT_EQ(shared.JoinedText(), copied.JoinedText());    // and the same lines
    EXPECT_EQ(shared.Count(), c.lines);
    EXPECT_EQ(copied.Count(), c.lines);
  }
}

// Lines read in any order (forwards, backwards, jumps, again, after the text changed) are
// the lines of the text; the kept place of the last read never leaks into another text.
TEST(StatementLines, LinesReadInAnyOrder) {
  const std::vector<std::string> lines = {"first", "", "third line", "", "", "last"};
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
  // The last order mixes in -1, 6 and 99, which lie outside the six lines. They must read as empty
  // and must not disturb the valid reads that follow.
  const std::vector<std::vector<int>> orders = {
      {0, 1, 2, 3, 4, 5}, {5, 4, 3, 2, 1, 0}, {3, 3, 0, 5, 1, 4, 2},
      {5, 0, 5, 2, 4, 1}, {-1, 6, 2, 99, 1},
  };
  for (const auto& order : orders) {
    TStatementLines l;
    l.SetText(text);
    for (int i : order) {
      const bool in = i >= 0 && i < static_cast<int>(lines.size());
      EXPECT_EQ(l.Strings(i), in ? lines[static_cast<size_t>(i)] : "") << i;
    }
  }
  TStatementLines l;
  l.SetText(text);
  EXPECT_EQ(l.Strings(5), "last");
  l.Add("added");
  EXPECT_EQ(l.Strings(6), "added");
  EXPECT_EQ(l.Strings(4), "");
  l.SetText("a\r\nb");  // a shorter text after a read far into the long one
  EXPECT_EQ(l.Strings(1), "b");
  EXPECT_EQ(l.Strings(0), "a");
  auto buffer = std::make_shared<const std::string>("x\r\ny\r\nz");
  l.Strings(1);
  ASSERT_TRUE(l.ShareText(buffer, *buffer));
  EXPECT_EQ(l.Strings(2), "z");
  l.Clear();
  EXPECT_EQ(l.Strings(0), "");
}

TEST(StatementNotes, RareTextsStartEmpty) {
  TCustomSQLExec exec(nullptr);
  TStatement* st = exec.AddStatement("x", skStatement, "T", otColumn, saCreate, "C", "");
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->FieldName(), "C");
  EXPECT_EQ(st->Description(), "");
  EXPECT_EQ(st->ErrorText(), "");
  st->SetErrorText("failed");
  st->SetDescription("about");
  EXPECT_EQ(st->ErrorText(), "failed");
  EXPECT_EQ(st->Description(), "about");
  EXPECT_EQ(st->GetCaption(), "C (T): alter");
}
