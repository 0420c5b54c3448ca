// The program's form with the real open dialog on Qt's offscreen platform, where a typed
// name of a missing file reaches the form's "File not found: " line, and a run whose final
// commit a reader's lock refuses: the error box shows it and the next run starts clean.
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "FormFixture.h"
#include "core/bde/qvrConnection_BDE.h"
#include "exec/app/LocalSqlForm.h"
#include "exec/qvrLocalSQLExec.h"
#include "platform/bde/Database.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/StdCtrls.h"

namespace {

using OpenDialogAndFinalCommitTest = FormFixture;

// Types Name into the real dialog once it is shown and clicks its Open button.
// A dialog that refuses the name (with a message box of its own) is closed, so the test ends
// either way; the result says whether the dialog was met at all.
class TDialogDriver {
 public:
  explicit TDialogDriver(std::string name) : name_(std::move(name)) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
  }
  bool Met() const { return met_; }

 private:
  void Tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      box->reject();
      return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr) return;
    if (met_) {
      dialog->reject();  // it refused the name
      return;
    }
    met_ = true;
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (edit == nullptr) {
      ADD_FAILURE() << "no file name field";
      dialog->reject();
      return;
    }
    edit->setText(QString::fromStdString(name_));
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
    QPushButton* open = buttons != nullptr ? buttons->button(QDialogButtonBox::Open) : nullptr;
    if (open != nullptr) open->click();  // a disabled button refuses the name
  }

  std::string name_;
  QTimer timer_;
  bool met_ = false;
};

TEST_F(OpenDialogAndFinalCommitTest, RealDialogAcceptsATypedNameOfAMissingFile) {
  struct Case {
    const char* name;  // typed into the dialog, in the test folder
    bool exists;
    const char* log;  // the last log line, after the folder's name where it names a file
  };
  const Case cases[] = {
      {"missing.sql", false, "File not found: "},
      {"two.sql", true, "Script loaded: 2 statements."},
  };
  const TOpenDialogHook headless = SetOpenDialogHook(nullptr);
  form->Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string fileName = folder + "/" + c.name;
    if (c.exists) Script(c.name, "create table t (a integer);\r\ninsert into t values (1);\r\n");
    TDialogDriver driver(fileName);
    form->BitBtn1->Button()->click();
    EXPECT_TRUE(driver.Met());
    // The field names the script that is loaded; a name that loads nothing leaves it.
    EXPECT_EQ(form->EditFileName->Text(), c.exists ? fileName : std::string());
    EXPECT_EQ(LastLog(), c.exists ? std::string(c.log) : c.log + fileName);
  }
  SetOpenDialogHook(headless);
}

TEST_F(OpenDialogAndFinalCommitTest, RefusedFinalCommitIsShownAndTheNextRunStartsClean) {
  // The table exists before the run, so the run's only transaction is the inserts'.
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open(dbFile.c_str(), &reader), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(reader, "create table t (a integer); begin; select count(*) from t;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  Load(Script("first.sql", "insert into t values (1);\r\ninsert into t values (2);\r\n"));
  Execute();
  EXPECT_EQ(ShownMessages(), std::vector<std::string>{"database is locked"});
  EXPECT_FALSE(form->QVRConnectionBDE->InTransaction());
  EXPECT_EQ(sqlite3_exec(reader, "commit;", nullptr, nullptr, nullptr), SQLITE_OK);
  // Nobody holds a lock now: another connection writes at once.
  EXPECT_EQ(sqlite3_exec(reader, "insert into t values (9); delete from t where a = 9;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(reader);

  Load(Script("second.sql", "insert into t values (3);\r\n"));
  Execute();
  EXPECT_EQ(LastLog(), "< Script executed succesfully! >");
  EXPECT_FALSE(form->Database->Connected());
  EXPECT_EQ(QueryValue("SELECT group_concat(a) FROM t"), "3");
  EXPECT_EQ(QueryValue("PRAGMA integrity_check"), "ok");
}

}  // namespace
