// The script pane of the program's window on Qt's offscreen platform with real key and mouse
// events: a script with a 50 MB line (5 MB under the sanitizers) loads, takes a click and a
// key, and runs whole; keys and a click at the end of a script of a million statements
// (100,000 under the sanitizers) edit only the pane. The times are the form benchmark's.
#include <cstdlib>
#include <string>

#include <Qsci/qsciscintillabase.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "FormFixture.h"
#include "exec/app/LocalSqlForm.h"
#include "exec/qvrLocalSQLExec.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/TextCodec.h"

namespace {

bool Sanitized() {
  return std::getenv("QVR_SANITIZED") != nullptr;
}

class ScriptPaneTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    ShowActive();
  }
  QsciScintillaBase* Editor() const { return form->MemoScript->Editor(); }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(Editor(), &press);
    PumpEvents();
  }
  // A click at a point of the pane's text area.
  void Click(QPoint at) {
    QWidget* viewport = Editor()->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
    PumpEvents();
  }
  long Caret() const { return Editor()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS); }
};

// The line is shown cut; a click, keys and scrolling along it return at once (the editor laid
// out the whole line before), and what runs is the whole line.
TEST_F(ScriptPaneTest, ScriptWithA50MBLineLoadsTakesClicksAndRunsWhole) {
  const size_t size = Sanitized() ? 5u << 20 : 50u << 20;
  const std::string head = "create table t (a text); insert into t values ('";
  std::string script = head;
  script.append(size, 'x');
  script += "');";
  Load(Script("line.sql", script));
  ASSERT_EQ(Log(), std::vector<std::string>{"Script loaded: 2 statements."});
  ASSERT_EQ(form->MemoScript->Lines()->Count(), 1);
  const size_t shown = kShownLineBytes;
  EXPECT_EQ(form->MemoScript->Lines()->Strings(0),
            script.substr(0, shown) + CutMark(script.size() - shown));
  script.clear();
  script.shrink_to_fit();

  Click(QPoint(40, 5));
  EXPECT_GT(Caret(), 0);
  Key(Qt::Key_End);
  Key(Qt::Key_Home);
  Key(Qt::Key_Y, Qt::NoModifier, "y");
  EXPECT_EQ(form->MemoScript->Lines()->Strings(0).substr(0, 4), "ycre");
  Click(QPoint(80, 5));

  Execute();
  EXPECT_EQ(LastLog(), "< Script executed succesfully! >");
  EXPECT_EQ(QueryValue("select length(a) || ',' || substr(a, 1, 3) from t"),
            std::to_string(size) + ",xxx");
}

// Statements on one line of 50 MB: every one is loaded, the pane shows the line's start.
TEST_F(ScriptPaneTest, StatementsOnOneLineLoadAndTheLineTakesAClick) {
  const size_t size = Sanitized() ? 5u << 20 : 50u << 20;
  const std::string statement = "insert into t values (1, 'abc');";
  std::string script = "create table t (a integer, b text);";
  while (script.size() < size) script += statement;
  const int statements = 1 + static_cast<int>((script.size() - 35) / statement.size());
  Load(Script("statements.sql", script));
  ASSERT_EQ(Log(), std::vector<std::string>{"Script loaded: " + std::to_string(statements) +
                                            " statements."});
  EXPECT_EQ(form->MemoScript->Lines()->Strings(0).substr(0, 35), script.substr(0, 35));
  Click(QPoint(60, 5));
  Key(Qt::Key_Right, Qt::ShiftModifier);
  Key(Qt::Key_PageDown);
  EXPECT_EQ(form->LocalSQLExec->StatementCount(), statements);
}

// Keys and a click at the end of a long script change the pane's last line only; the
// statements to run stay those of the load.
TEST_F(ScriptPaneTest, KeysAtTheEndOfAMillionStatementsEditOnlyThePane) {
  const int n = Sanitized() ? 100000 : 1000000;
  std::string script;
  script.reserve(static_cast<size_t>(n) * 40);
  script += "create table t (a integer, b text);\r\n";
  for (int i = 1; i < n; ++i)
    script += "insert into t values (" + std::to_string(i) + ", 'b');\r\n";
  Load(Script("million.sql", script));
  script.clear();
  script.shrink_to_fit();
  ASSERT_EQ(form->LocalSQLExec->StatementCount(), n);
  TRichEditLines* lines = form->MemoScript->Lines();
  const std::string last = "insert into t values (" + std::to_string(n - 1) + ", 'b');";
  ASSERT_EQ(lines->Strings(lines->Count() - 1), last);

  Click(QPoint(40, 5));
  Key(Qt::Key_End, Qt::ControlModifier);
  Key(Qt::Key_X, Qt::NoModifier, "x");
  Key(Qt::Key_Left);
  Key(Qt::Key_Up);
  Key(Qt::Key_Down);
  Key(Qt::Key_Y, Qt::NoModifier, "y");
  EXPECT_EQ(lines->Strings(lines->Count() - 1), last + "yx");
  // A click on the first line shown puts the caret there, near the end of the text.
  const long lineShown = Editor()->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
  EXPECT_GT(lineShown, n - 100);
  Click(QPoint(40, 5));
  EXPECT_EQ(Editor()->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                    static_cast<unsigned long>(Caret())),
            lineShown);
  EXPECT_EQ(form->LocalSQLExec->StatementCount(), n);
}

}  // namespace
