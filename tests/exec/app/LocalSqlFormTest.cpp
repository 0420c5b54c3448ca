// The program's form on Qt's offscreen platform, over a real SQLite file in a temporary
// folder: loading, the missing file, parse errors, runs with a failing statement, the
// demo script, a long run's whole log, and refused clicks during a load or a run.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "FormFixture.h"
#include "core/bde/qvrConnection_BDE.h"
#include "exec/Unprivileged.h"
#include "exec/app/LocalSqlForm.h"
#include "exec/qvrLocalSQLExec.h"
#include "exec/qvrSQL_Exec.h"
#include "platform/bde/Database.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Hooks.h"
#include "platform/rtl/StringList.h"

namespace fs = std::filesystem;

namespace {

using LocalSqlFormTest = FormFixture;

// The semicolon inside 'Two; with a semicolon' must not split the INSERT, so the script counts as
// 5 statements. Each line ends in \r\n, the last one too, which lets the tests compare this text
// directly with what the pane's Text() returns.
const char kFiveStatements[] =
    "CREATE TABLE CUSTOMER (CUSTNO INTEGER, COMPANY VARCHAR(30));\r\n"
    "INSERT INTO CUSTOMER (CUSTNO, COMPANY) VALUES (1, 'One');\r\n"
    "INSERT INTO CUSTOMER (CUSTNO, COMPANY) VALUES (2, 'Two; with a semicolon');\r\n"
    "UPDATE CUSTOMER SET COMPANY = 'Uno' WHERE CUSTNO = 1;\r\n"
    "DELETE FROM CUSTOMER WHERE CUSTNO = 3;\r\n";

TEST_F(LocalSqlFormTest, StartsWithTheFormsSettings) {
  EXPECT_EQ(form->Caption(), "LocalSQLExec sample");
  EXPECT_EQ(form->ClientWidth(), 632);
  EXPECT_EQ(form->ClientHeight(), 373);
  EXPECT_EQ(form->BitBtn1->Caption(), "Load script");
  EXPECT_EQ(form->BitBtn2->Caption(), "Execute");
  EXPECT_TRUE(form->EditFileName->GetReadOnly());
  EXPECT_TRUE(form->MemoLog->GetReadOnly());
  EXPECT_FALSE(form->MemoScript->GetReadOnly());
  EXPECT_EQ(form->MemoScript->Lines()->Text(), "< Script is empty >\r\n");
  EXPECT_EQ(form->MemoLog->Lines()->Text(), "< Log >\r\n");
  EXPECT_EQ(form->OpenDialog->Filter, "Local SQL script (*.SQL)|*.sql|All files|*.*");
  EXPECT_EQ(form->Database->AliasName, "DBDEMOS");
  EXPECT_EQ(form->LocalSQLExec->QVRConnection(),
            static_cast<TQVRCustomConnection*>(form->QVRConnectionBDE));
  EXPECT_FALSE(form->Database->Connected());
  EXPECT_EQ(form->Database->DatabaseName, "LocalDatabase");
  EXPECT_EQ(form->Database->SessionName, "Default");
  EXPECT_EQ(form->Database->TransIsolation, TTransIsolation::tiDirtyRead);
  EXPECT_FALSE(form->LocalSQLExec->BreakOnError);
  EXPECT_EQ(form->ProgressBar->Position(), 0);
  EXPECT_EQ(form->ProgressBar->Max(), 100);

  struct Placed {
    TControl* control;
    QRect bounds;
    int tabOrder;
  };
  // Rectangles are x, y, width, height. The tab order is not the order on screen: the script pane
  // (2) comes between the two buttons of the top row (1 and 3).
  const Placed placed[] = {
      {form->EditFileName, QRect(144, 8, 321, 21), 0}, {form->BitBtn1, QRect(464, 8, 81, 21), 1},
      {form->MemoScript, QRect(8, 40, 617, 185), 2},   {form->BitBtn2, QRect(552, 8, 75, 21), 3},
      {form->MemoLog, QRect(8, 232, 617, 137), 4},     {form->ProgressBar, QRect(8, 8, 129, 21), 5},
  };
  for (const Placed& p : placed) {
    EXPECT_EQ(p.control->Widget()->geometry(), p.bounds) << p.control->Name();
    EXPECT_EQ(p.control->TabOrder, p.tabOrder) << p.control->Name();
  }

  // The log pane follows a resize on all four sides, the script pane on three.
  form->Show();
  // The client area grows by 100 each way from 632 by 373. Both panes widen from 617 to 717; only
  // the log pane also gets taller, from 137 to 237.
  form->Widget()->resize(732, 473);
  PumpEvents();
  EXPECT_EQ(form->MemoScript->Widget()->geometry(), QRect(8, 40, 717, 185));
  EXPECT_EQ(form->MemoLog->Widget()->geometry(), QRect(8, 232, 717, 237));
  // Nothing compares the picture. Grabbing it makes the form paint, and TearDown removes it with
  // the folder.
  form->Widget()->grab().save(QString::fromStdString(folder + "/form.png"));
}

TEST_F(LocalSqlFormTest, LoadShowsTheScriptAndOnlyTheCount) {
  const std::string fileName = Script("five.sql", kFiveStatements);
  Load(fileName);
  EXPECT_EQ(form->EditFileName->Text(), fileName);
  // The whole log is compared, so the load must also have removed the initial "< Log >" line.
  EXPECT_EQ(Log(), std::vector<std::string>{"Script loaded: 5 statements."});
  EXPECT_EQ(form->MemoScript->Lines()->Text(), kFiveStatements);
  EXPECT_EQ(form->LocalSQLExec->StatementCount(), 5);
  EXPECT_TRUE(form->BitBtn1->GetEnabled());

  // Cancelling the dialog afterwards changes nothing.
  SetNextDialogFile("");
  // The empty name makes the dialog hook return false, which the form sees as a cancel.
  form->BitBtn1->Button()->click();
  EXPECT_EQ(form->EditFileName->Text(), fileName);
  EXPECT_EQ(Log(), std::vector<std::string>{"Script loaded: 5 statements."});
  EXPECT_EQ(form->MemoScript->Lines()->Text(), kFiveStatements);
  EXPECT_EQ(form->LocalSQLExec->StatementCount(), 5);
}

TEST_F(LocalSqlFormTest, ParseErrorsStayInTheLogWithTheirPositions) {
  struct Case {
    const char* script;
    const char* loaded;               // the count line
    std::vector<std::string> errors;  // the starts of the lines after it, in order
  };
  // In both cases the INSERT has no terminator, yet it is still counted, hence 2 statements. The
  // second case adds a comment left open, and its error has to come before the one for the missing
  // terminator.
  const Case cases[] = {
      {"CREATE TABLE A (X INTEGER);\r\nINSERT INTO A VALUES (1)",
       "Script loaded: 2 statements.",
       {"Error: Missing: <TERM> (<EOF>) Line:"}},
      {"CREATE TABLE A (X INTEGER);\r\nINSERT INTO A VALUES (1) /* open",
       "Script loaded: 2 statements.",
       {"Error: Unterminated comment. Line:2 Pos:", "Error: Missing: <TERM> (<EOF>) Line:"}},
  };
  // The same form loads each script in turn. The exact size check below therefore also fails if
  // lines of the previous load remain in the log.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Load(Script("broken.sql", c.script));
    const std::vector<std::string> log = Log();
    ASSERT_EQ(log.size(), 1 + c.errors.size()) << form->MemoLog->Lines()->Text();
    EXPECT_EQ(log[0], c.loaded);
    for (size_t i = 0; i < c.errors.size(); ++i) {
      // rfind with position 0 is a prefix test: it gives 0 only if the line starts with the wanted
      // text. The rest of the message, with its column, is left open.
      EXPECT_EQ(log[i + 1].rfind(c.errors[i], 0), 0u) << log[i + 1];
      EXPECT_NE(log[i + 1].find(" Pos:"), std::string::npos) << log[i + 1];
    }
  }
}

// The demo script beside the sources: tests/exec/app/ -> the source root.
std::string DemoScript() {
  return (fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "examples" /
          "demo.sql")
      .string();
}

// Each way a load can fail changes nothing but the log (or shows the failure in a box):
// the demo script's statements, its file name (against which its relative SET BLOBFILE
// resolves), the pane and the file-name field stay, and "Execute" runs it as before.
TEST_F(LocalSqlFormTest, FailedLoadsChangeNothingButTheLog) {
  const std::string demo = DemoScript();
  Load(demo);
  ASSERT_EQ(form->LocalSQLExec->StatementCount(), 16);
  const std::string paneText = form->MemoScript->Lines()->Text();
  const std::string locked = Script("locked.sql", "DROP TABLE CUSTOMER;\n");
  ::chmod(locked.c_str(), 0);
  ::chmod(folder.c_str(), 0755);  // nobody may look for the locked file, not read it
  fs::create_directory(folder + "/scripts.sql");
  struct Case {
    std::string name;
    std::string logLine;  // the one line the load adds to the log, if any
    std::string shown;    // the message box, if any
  };
  const Case cases[] = {
      {folder + "/missing.sql", "File not found: " + folder + "/missing.sql", ""},
      {folder + "/scripts.sql", "File not found: " + folder + "/scripts.sql", ""},
      {folder + "/nofolder/a.sql", "File not found: " + folder + "/nofolder/a.sql", ""},
      {locked, "", "Cannot open file \"" + locked + "\". Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShownMessages().clear();
    std::vector<std::string> log = Log();
    if (!c.logLine.empty()) log.push_back(c.logLine);
    {
      const TUnprivileged unprivileged;
      Load(c.name);
    }
    EXPECT_EQ(Log(), log);
    EXPECT_EQ(ShownMessages(),
              c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
    EXPECT_EQ(form->EditFileName->Text(), demo);
    EXPECT_EQ(form->MemoScript->Lines()->Text(), paneText);
    EXPECT_EQ(form->LocalSQLExec->StatementCount(), 16);
    EXPECT_EQ(form->LocalSQLExec->ScriptFileName, demo);
    EXPECT_TRUE(form->BitBtn1->GetEnabled());
  }
  Execute();
  EXPECT_EQ(LastLog(), "< Script executed succesfully! >") << form->MemoLog->Lines()->Text();
  EXPECT_EQ(QueryValue("SELECT CITY FROM CUSTOMER WHERE CUSTNO = 1231"), "Nassau");
  EXPECT_EQ(QueryValue("SELECT COUNT(*) FROM ORDERS"), "2");
  EXPECT_EQ(QueryValue("SELECT CAST(CONTENT AS TEXT) FROM PICTURES"),
            "Hello from the blob file demo!\r\n");
}

TEST_F(LocalSqlFormTest, ExecuteWithNothingLoaded) {
  // The line is written while the form holds the connection open.
  std::vector<bool> connectedAtLine;
  // Keeps the form's own handler so that the replacement can pass each line on; without that call
  // the line would not reach the log pane compared below.
  auto logLine = form->LocalSQLExec->OnLogNextLine;
  form->LocalSQLExec->OnLogNextLine = [&](TObject* Sender, const std::string& LogText) {
    connectedAtLine.push_back(form->Database->Connected());
    logLine(Sender, LogText);
  };
  Execute();
  EXPECT_EQ(Log(), (std::vector<std::string>{"< Log >", "Update script is empty."}));
  // One element means that one line was logged during the run, and true that the database was
  // connected at that moment.
  EXPECT_EQ(connectedAtLine, std::vector<bool>{true});
  // SetUp only names this file in the alias, so its existence shows that a connection was made.
  EXPECT_TRUE(fs::exists(dbFile)) << "the connection was opened";
  EXPECT_FALSE(form->Database->Connected());
}

TEST_F(LocalSqlFormTest, RunReportsTheFailingStatementAndKeepsTheRest) {
  Load(Script("run.sql",
              "CREATE TABLE T (N INTEGER);\n"
              "INSERT INTO NOSUCH VALUES (1);\n"
              "INSERT INTO T VALUES (2);\n"
              "INSERT INTO T VALUES (3);\n"));
  Execute();
  const std::vector<std::string> log = Log();
  ASSERT_GE(log.size(), 7u) << form->MemoLog->Lines()->Text();
  // Looks for the header instead of assuming its index, because the load has already written to
  // the log.
  size_t first = 0;
  while (first < log.size() && log[first] != "Updating target database...") ++first;
  // Makes the indexes up to first + 5 valid: with 7 lines and the header at 1, 7 < 8 holds and the
  // last index used is 6. If the header is missing, first equals the size and the check fails.
  ASSERT_LT(first + 6, log.size() + 1) << form->MemoLog->Lines()->Text();
  EXPECT_EQ(log[first + 1].rfind("< Exec SQL >: ", 0), 0u);
  EXPECT_EQ(log[first + 2], "< Exec SQL >: NOSUCH: insert");
  EXPECT_EQ(log[first + 3].rfind("Error: ", 0), 0u) << log[first + 3];
  EXPECT_EQ(log[first + 4], "< Exec SQL >: T: insert");
  EXPECT_EQ(log[first + 5], "< Exec SQL >: T: insert");
  EXPECT_EQ(log.back(), "< Script executed: 1 errors... >");
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& line) { return line.rfind("Error: ", 0) == 0; }),
            1);
  EXPECT_EQ(form->ProgressBar->Position(), form->ProgressBar->Max());
  // Four statements give a maximum of 3, as for positions counted from 0.
  EXPECT_EQ(form->ProgressBar->Max(), 3);
  EXPECT_FALSE(form->Database->Connected());
  // QueryValue reads through a connection of its own, so "2,5" (two rows, 2 + 3) shows that both
  // inserts after the failing one were committed.
  EXPECT_EQ(QueryValue("SELECT COUNT(*) || ',' || SUM(N) FROM T"), "2,5");
}

TEST_F(LocalSqlFormTest, LongRunLogsEveryLineInTheOrderItCame) {
  // Thousands of statements, some failing in the middle and the last one too: the pane
  // holds each line the run wrote and each error, in that order, up to the summary.
  std::string script = "CREATE TABLE T (N INTEGER, S VARCHAR(20));\n";
  int failing = 0;
  for (int i = 1; i <= 6000; ++i) {
    // True for 1500, 3000, 4500 and 6000, so failing ends at 4. The last statement has to fail
    // whatever the interval is, because the end of the log is checked for its error.
    const bool fails = i % 1500 == 0 || i == 6000;
    failing += fails;
    script += std::string("INSERT INTO ") + (fails ? "NOSUCH" : "T") + " VALUES (" +
              std::to_string(i) + ", 'row " + std::to_string(i) + "');\n";
  }
  Load(Script("long.sql", script));
  // The expected log starts with what the load left in the pane; the handlers below append to it
  // as the run reports.
  std::vector<std::string> want = Log();
  ASSERT_EQ(want, std::vector<std::string>{"Script loaded: 6001 statements."});
  auto logLine = form->LocalSQLExec->OnLogNextLine;
  // Each replacement records the text before forwarding it, so the expectation comes from the
  // events themselves and not from the pane under test.
  form->LocalSQLExec->OnLogNextLine = [&](TObject* Sender, const std::string& LogText) {
    want.push_back(LogText);
    logLine(Sender, LogText);
  };
  // The event carries the bare message; the "Error: " that the pane shows is added here to match.
  auto execError = form->LocalSQLExec->OnErrorMessage;
  form->LocalSQLExec->OnErrorMessage = [&](TObject* Sender, const std::string& ErrText) {
    want.push_back("Error: " + ErrText);
    execError(Sender, ErrText);
  };
  // Errors can also arrive from the connection. All three handlers append to the same list, which
  // keeps the order across the sources.
  auto connectionError = form->QVRConnectionBDE->OnErrorMessage;
  form->QVRConnectionBDE->OnErrorMessage = [&](TObject* Sender, const std::string& ErrText) {
    want.push_back("Error: " + ErrText);
    connectionError(Sender, ErrText);
  };
  Execute();
  const std::vector<std::string> log = Log();
  EXPECT_EQ(log, want);
  // The size is unsigned, so this has to hold before the subtractions below. 6002 is the 6001
  // statements and one more line.
  ASSERT_GE(log.size(), 6002u);
  // As the last statement fails, the log ends with its line, its error and the summary.
  EXPECT_EQ(log[log.size() - 3], "< Exec SQL >: NOSUCH: insert");
  EXPECT_EQ(log[log.size() - 2].rfind("Error: ", 0), 0u) << log[log.size() - 2];
  EXPECT_EQ(log.back(), "< Script executed: " + std::to_string(failing) + " errors... >");
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& line) { return line.rfind("Error: ", 0) == 0; }),
            failing);
}

TEST_F(LocalSqlFormTest, DemoScriptRunsCleanAndStoresItsBlob) {
  Load(DemoScript());
  ASSERT_EQ(Log(), std::vector<std::string>{"Script loaded: 16 statements."})
      << form->MemoLog->Lines()->Text();
  Execute();
  EXPECT_EQ(Log().back(), "< Script executed succesfully! >") << form->MemoLog->Lines()->Text();
  EXPECT_EQ(QueryValue("SELECT CITY FROM CUSTOMER WHERE CUSTNO = 1231"), "Nassau");
  EXPECT_EQ(QueryValue("SELECT COUNT(*) FROM ORDERS"), "2");
  EXPECT_EQ(QueryValue("SELECT CAST(CONTENT AS TEXT) FROM PICTURES"),
            "Hello from the blob file demo!\r\n");
}

// Records the value of a Qt progress bar at each of its paints.
class TPaintRecorder : public QObject {
 public:
  explicit TPaintRecorder(QProgressBar* bar) : bar_(bar) { bar_->installEventFilter(this); }
  std::vector<int> Painted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == bar_ && event->type() == QEvent::Paint) Painted.push_back(bar_->value());
    return false;
  }

 private:
  QProgressBar* bar_;
};

// Nothing processes events during a load, yet the bar follows it: halfway through, once the
// bar's interval has passed, it has painted the halfway position; and it paints no more
// often than that interval allows.
TEST_F(LocalSqlFormTest, ProgressBarFollowsALoadWithoutTheEventLoop) {
  constexpr int kLines = 20000;
  std::string script;
  for (int i = 0; i < kLines; ++i) script += "INSERT INTO T VALUES (" + std::to_string(i) + ");\n";
  const std::string fileName = Script("lines.sql", script);
  form->Show();
  PumpEvents();
  auto* bar = static_cast<QProgressBar*>(form->ProgressBar->Widget());
  TPaintRecorder recorder(bar);
  int calls = 0, paintedHalfway = -1, shownHalfway = -1;
  auto progress = form->LocalSQLExec->OnProgressUpdate;
  const auto started = std::chrono::steady_clock::now();
  form->LocalSQLExec->OnProgressUpdate = [&](TObject* Sender, int Value, int MaxValue) {
    const bool halfway = ++calls == kLines / 2;
    if (halfway) {
      std::this_thread::sleep_for(std::chrono::milliseconds(TProgressBar::kShowEveryMs + 10));
      recorder.Painted.clear();
    }
    progress(Sender, Value, MaxValue);
    if (!halfway) return;
    shownHalfway = bar->value();
    if (!recorder.Painted.empty()) paintedHalfway = recorder.Painted.back();
    EXPECT_EQ(form->ProgressBar->Position(), Value);
    EXPECT_EQ(form->ProgressBar->Max(), MaxValue);
    EXPECT_EQ(shownHalfway, static_cast<int>(static_cast<long long>(Value) *
                                             TProgressBar::kShownScale / MaxValue));
    recorder.Painted.clear();
  };
  Load(fileName);
  const double loadMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  ASSERT_GE(calls, kLines);
  EXPECT_GT(shownHalfway, TProgressBar::kShownScale / 3);
  EXPECT_LT(shownHalfway, TProgressBar::kShownScale * 2 / 3);
  EXPECT_EQ(paintedHalfway, shownHalfway) << "the bar did not repaint during the load";
  // After the halfway paint: at most one paint per interval of the rest of the load.
  EXPECT_LE(recorder.Painted.size(), loadMs / TProgressBar::kShowEveryMs + 2);
  PumpEvents();
  EXPECT_EQ(bar->value(), TProgressBar::kShownScale);
}

TEST_F(LocalSqlFormTest, ClicksDuringARunAreRefused) {
  Load(Script("three.sql",
              "CREATE TABLE T (N INTEGER);\nINSERT INTO T VALUES (1);\n"
              "INSERT INTO T VALUES (2);\n"));
  int pumped = 0;
  // The hook is called while the run is in progress and plays a user who clicks at that moment.
  TProcessMessagesHook old = SetProcessMessagesHook([&] {
    ++pumped;
    EXPECT_FALSE(form->BitBtn1->GetEnabled());
    EXPECT_FALSE(form->BitBtn2->GetEnabled());
    // With a file on offer, a click that got through would load it instead of ending as a
    // cancelled dialog.
    SetNextDialogFile(folder + "/three.sql");
    form->BitBtn1->Button()->click();
    form->BitBtn2->Button()->click();
    // A disabled Qt button ignores click(), so the two calls above test only the buttons. Calling
    // the handler directly goes past them and tests that the form itself refuses a second run.
    form->BitBtn2Click(form->BitBtn2);
  });
  Execute();
  // The hook refers to this test's local variables and form, so it has to be replaced before they
  // are gone.
  SetProcessMessagesHook(old);
  // Three calls for three statements. The count also proves that the checks inside the hook ran.
  EXPECT_EQ(pumped, 3);
  int runs = 0;
  // Every run writes this header, so a nested run would make the count 2.
  for (const std::string& line : Log()) runs += line == "Updating target database...";
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Log().back(), "< Script executed succesfully! >");
  EXPECT_EQ(form->LocalSQLExec->StatementCount(), 3);
  EXPECT_TRUE(form->BitBtn1->GetEnabled());
  EXPECT_TRUE(form->BitBtn2->GetEnabled());
}

// Closing the window during a run, as the user would while the event loop runs: the run
// stops after the statement in progress and ends as a stopped run does (what ran is
// committed, the connection closed), then the window closes and the program's loop ends.
TEST_F(LocalSqlFormTest, ClosingDuringARunStopsItAndEndsTheProgram) {
  constexpr int kInserts = 20000;
  std::string script = "CREATE TABLE T (N INTEGER);\n";
  for (int i = 1; i <= kInserts; ++i)
    script += "INSERT INTO T VALUES (" + std::to_string(i) + ");\n";
  Load(Script("long.sql", script));
  form->Show();
  QTimer watchdog;  // ends the loop should the window never close
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::quit(); });
  watchdog.start(60000);
  // After the 100th insert the user closes the window; the close arrives with the next
  // events the run lets through.
  bool visibleAfterClose = false;
  int logged = 0;
  auto logLine = form->LocalSQLExec->OnLogNextLine;
  form->LocalSQLExec->OnLogNextLine = [&](TObject* Sender, const std::string& LogText) {
    logLine(Sender, LogText);
    if (LogText != "< Exec SQL >: T: insert" || ++logged != 100) return;
    QTimer::singleShot(0, form->Widget(), [&] {
      form->Widget()->close();
      visibleAfterClose = form->Widget()->isVisible();
    });
  };
  QTimer::singleShot(0, form->Widget(), [&] { Execute(); });
  QCoreApplication::exec();
  EXPECT_TRUE(watchdog.isActive()) << "the program's loop did not end";
  EXPECT_TRUE(visibleAfterClose) << "the window stays while the run stops";
  EXPECT_FALSE(form->Widget()->isVisible());
  EXPECT_FALSE(StopExecution);
  EXPECT_FALSE(form->Database->Connected());
  const std::vector<std::string> log = Log();
  const auto inserts = std::count(log.begin(), log.end(), "< Exec SQL >: T: insert");
  EXPECT_GE(inserts, 100);
  EXPECT_LT(inserts, kInserts) << "the run went on to the end";
  EXPECT_EQ(log.back(), "< Script executed succesfully! >");
  EXPECT_EQ(QueryValue("SELECT COUNT(*) FROM T"), std::to_string(inserts));
}

TEST_F(LocalSqlFormTest, ClicksDuringALoadAreRefused) {
  const std::string fileName = Script("three.sql",
                                      "CREATE TABLE T (N INTEGER);\nINSERT INTO T VALUES (1);\n"
                                      "INSERT INTO T VALUES (2);\n");
  int loads = 0;
  // Stands in for the form's own loading to get control in the middle of a load. It still has to
  // fill aScript and set Loaded, or the three statements expected below would not arrive.
  form->LocalSQLExec->OnLoadScript = [&](TObject*, const std::string& FileName,
                                         TStringList* aScript, bool& Loaded) {
    aScript->LoadFromFile(FileName);
    Loaded = true;
    // A nested load would raise this event again and click again without end. It returns here with
    // loads at 2, and the check after the outer load reports it.
    if (++loads > 1) return;  // a nested load got through; stop here
    EXPECT_FALSE(form->BitBtn1->GetEnabled());
    EXPECT_FALSE(form->BitBtn2->GetEnabled());
    // Load has left the file name set, so a click that got through would not end as a cancel.
    form->BitBtn1->Button()->click();
    form->BitBtn2->Button()->click();
    // The handlers are called directly as well, since the disabled buttons would stop the clicks
    // before the form saw them.
    form->BitBtn1Click(form->BitBtn1);
    form->BitBtn2Click(form->BitBtn2);
  };
  Load(fileName);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(Log(), std::vector<std::string>{"Script loaded: 3 statements."});
  // Even a run with no statements creates the database file, so its absence rules out any run.
  EXPECT_FALSE(fs::exists(dbFile)) << "no run started during the load";
  // The refusal lasts only as long as the load; afterwards both buttons must work again.
  EXPECT_TRUE(form->BitBtn1->GetEnabled());
  EXPECT_TRUE(form->BitBtn2->GetEnabled());
}

}  // namespace
