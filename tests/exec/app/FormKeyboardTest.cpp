// The program's window from the keyboard, on Qt's offscreen platform with key events: Tab and
// Shift+Tab walk the controls in their tab order from every control (the script pane
// included, which takes no tab characters), and Enter or Space presses a focused button.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include "FormFixture.h"
#include "exec/app/LocalSqlForm.h"
#include "exec/qvrLocalSQLExec.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/StdCtrls.h"

namespace {

class FormKeyboardTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    ShowActive();
  }
  // Sends a key press (and its release) to the widget that has the focus.
  static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  const QString& text = QString()) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "no widget has the focus";
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
    PumpEvents();
  }
  // The control whose widget has the focus, or null.
  TControl* Focused() const {
    for (TControl* control : Order())
      if (control->Widget()->hasFocus()) return control;
    return nullptr;
  }
  // The controls that take the focus, in their tab order; the progress bar takes none.
  std::vector<TControl*> Order() const {
    return {form->EditFileName, form->BitBtn1, form->MemoScript, form->BitBtn2, form->MemoLog};
  }
  static std::string NameOf(const TControl* control) {
    return control ? control->Name() : "nothing";
  }
};

TEST_F(FormKeyboardTest, TabAndShiftTabWalkTheTabOrderFromEveryControl) {
  Load(Script("two.sql", "CREATE TABLE T (N INTEGER);\r\nINSERT INTO T VALUES (1);\r\n"));
  const std::string text = form->MemoScript->Lines()->Text();
  const std::vector<TControl*> order = Order();
  const size_t n = order.size();
  struct Move {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    int step;  // +1 the next control in the order, -1 the one before
  };
  const Move moves[] = {
      {"Tab", Qt::Key_Tab, Qt::NoModifier, +1},
      {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, -1},
      {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, +1},
      {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
  };
  for (const Move& move : moves) {
    for (size_t i = 0; i < n; ++i) {
      // Ctrl+Tab is the script pane's own; the form's other controls leave it alone.
      if (move.modifiers & Qt::ControlModifier && order[i] != form->MemoScript) continue;
      order[i]->Widget()->setFocus(Qt::OtherFocusReason);
      ASSERT_EQ(Focused(), order[i]) << NameOf(order[i]);
      Key(move.key, move.modifiers);
      const TControl* want = order[(i + n + static_cast<size_t>(move.step + n)) % n];
      EXPECT_EQ(Focused(), want) << move.name << " from " << NameOf(order[i]) << " went to "
                                 << NameOf(Focused());
    }
  }
  EXPECT_EQ(form->MemoScript->Lines()->Text(), text) << "a tab went into the script";
  // Typing still goes into the pane.
  form->MemoScript->Widget()->setFocus(Qt::OtherFocusReason);
  Key(Qt::Key_X, Qt::NoModifier, "x");
  EXPECT_EQ(form->MemoScript->Lines()->Strings(0), "xCREATE TABLE T (N INTEGER);");
}

// "Load script", then "Execute", from the keyboard alone: Space or Enter on a button, Tab
// to the next one from wherever the load left the focus.
TEST_F(FormKeyboardTest, EnterOrSpacePressesTheFocusedButton) {
  const std::string fileName = Script(
      "two.sql", "CREATE TABLE IF NOT EXISTS T (N INTEGER);\r\nINSERT INTO T VALUES (7);\r\n");
  struct Press {
    const char* name;
    int key;
  };
  const Press presses[] = {
      {"Space", Qt::Key_Space}, {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}};
  for (const Press& press : presses) {
    SCOPED_TRACE(press.name);
    form->MemoLog->Lines()->Clear();
    SetNextDialogFile(fileName);
    form->BitBtn1->Widget()->setFocus(Qt::OtherFocusReason);
    Key(press.key);
    ASSERT_EQ(LastLog(), "Script loaded: 2 statements.");
    // Tab along until "Execute" has the focus.
    for (int i = 0; i < 5 && Focused() != form->BitBtn2; ++i) Key(Qt::Key_Tab);
    ASSERT_EQ(Focused(), form->BitBtn2);
    Key(press.key);
    EXPECT_EQ(LastLog(), "< Script executed succesfully! >");
  }
  EXPECT_EQ(QueryValue("SELECT COUNT(*) || ',' || SUM(N) FROM T"), "3,21");
}

}  // namespace
