// The program's default exception handler on the real form (Qt offscreen, a real SQLite
// file): an exception escaping a load or a run shows one message box, the buttons come back,
// and the next load and run work, keeping what was committed before the fault.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <QPushButton>

#include "FormFixture.h"
#include "exec/app/LocalSqlForm.h"
#include "exec/qvrLocalSQLExec.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"

namespace fs = std::filesystem;

namespace {

class RobustHandlerTest : public FormFixture {
 protected:
  std::string Count(const std::string& table) const {
    return QueryValue("select count(*) from " + table);
  }
};

TEST_F(RobustHandlerTest, ExceptionInAHandlerShowsABoxAndTheProgramGoesOn) {
  enum class TAction { Load, Execute };
  struct Case {
    const char* name;
    TAction action;
    // Arms the fault on the form; the script file is the one about to be loaded or run.
    std::function<void(TForm1&, const std::string& script)> arm;
    const char* message;  // the box's text
  };
  const Case cases[] = {
      {"the load's script handler raises a file error", TAction::Load,
       [](TForm1& f, const std::string&) {
         f.LocalSQLExec->OnLoadScript = [](TObject*, const std::string& name, TStringList*, bool&) {
           throw EFOpenError("Cannot open file \"" + name + "\".");
         };
       },
       "Cannot open file"},
      {"the script pane cannot read the file", TAction::Load,
       [](TForm1& f, const std::string& script) {
         // The file goes away between the executor's load and the pane's.
         f.LocalSQLExec->OnLoadScript = [script](TObject*, const std::string&, TStringList* lines,
                                                 bool& loaded) {
           lines->LoadFromFile(script);
           loaded = true;
           std::remove(script.c_str());
         };
       },
       "Cannot open file"},
      {"a statement handler raises a standard exception mid-run", TAction::Execute,
       [](TForm1& f, const std::string&) {
         f.LocalSQLExec->OnBeforeStatementExecute = [](TObject*, int index) {
           if (index == 2) throw std::runtime_error("handler failed");
         };
       },
       "handler failed"},
      {"an after-statement handler raises something that is no exception class", TAction::Execute,
       [](TForm1& f, const std::string&) {
         f.LocalSQLExec->OnAfterStatementExecute = [](TObject*, int index) {
           if (index == 2) throw 42;
         };
       },
       "Unknown exception"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShownMessages().clear();
    const std::string script = folder + "/script.sql";
    WriteFile(script,
              "create table if not exists t (a integer);\r\n"
              "create table if not exists u (a integer);\r\n"
              "insert into t values (1);\r\n"
              "create table if not exists w (a integer);\r\n");
    if (c.action == TAction::Execute) Load(script);
    c.arm(*form, script);
    if (c.action == TAction::Load)
      Load(script);
    else
      Execute();
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_NE(ShownMessages()[0].find(c.message), std::string::npos) << ShownMessages()[0];
    EXPECT_FALSE(form->Busy());
    EXPECT_TRUE(form->BitBtn1->Button()->isEnabled());
    EXPECT_TRUE(form->BitBtn2->Button()->isEnabled());
    if (c.action == TAction::Execute) {
      // What the interrupted run committed before the fault stays.
      EXPECT_EQ(Count("u"), "0");
    }

    // Disarmed, the same form loads and runs the script.
    form->LocalSQLExec->OnLoadScript = nullptr;
    form->LocalSQLExec->OnBeforeStatementExecute = nullptr;
    form->LocalSQLExec->OnAfterStatementExecute = nullptr;
    WriteFile(script,
              "create table if not exists t (a integer);\r\n"
              "insert into t values (2);\r\n");
    Load(script);
    EXPECT_EQ(LastLog(), "Script loaded: 2 statements.");
    Execute();
    EXPECT_EQ(LastLog(), "< Script executed succesfully! >");
    EXPECT_EQ(ShownMessages().size(), 1u) << "no further box";
  }
  EXPECT_EQ(Count("t where a = 2"), std::to_string(std::size(cases)));
  std::printf("robust handler_exceptions: %zu cases\n", std::size(cases));
  RecordProperty("cases_handler_exceptions", static_cast<int>(std::size(cases)));
}

}  // namespace
