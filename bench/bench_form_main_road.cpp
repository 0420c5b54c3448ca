// The main road's generated script of 100,000 statements run through the program's form
// (offscreen: log pane, progress bar and message processing included) against the executor
// alone on the same script and database alias. The form's run may cost at most 1.5 times
// the executor's; the exit code is 1 when it costs more. Each path runs into a fresh
// database file.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/BenchSupport.h"
#include "core/bde/qvrConnection_BDE.h"
#include "exec/app/LocalSqlForm.h"
#include "exec/qvrLocalSQLExec.h"
#include "platform/bde/Database.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"

namespace {

constexpr int kStatements = 100000;

struct TTimes {
  double Load = 0;
  double Run = 0;
};

// Points the form's alias at a fresh database file in the folder.
void PointAlias(const std::string& folder, const std::string& dbName) {
  std::remove((folder + "/" + dbName).c_str());
  std::ofstream(folder + "/aliases.ini")
      << "[DBDEMOS]\nDRIVER=SQLITE\nPATH=" << folder << "/" << dbName << "\nCREATE=TRUE\n";
  setenv("LOCALSQL_ALIASES", (folder + "/aliases.ini").c_str(), 1);
}

TTimes RunExecutorAlone(const std::string& script) {
  TComponent owner(nullptr);
  auto* database = new TDatabase(&owner);
  database->AliasName = "DBDEMOS";
  database->DatabaseName = "BenchDatabase";
  auto* connection = new TQVRConnectionBDE(&owner);
  connection->SetDatabase(database);
  auto* exec = new TLocalSQLExec(&owner);
  exec->SetQVRConnection(connection);
  long long lines = 0;
  exec->OnLogNextLine = [&lines](TObject*, const std::string&) { ++lines; };
  exec->OnProgressUpdate = [](TObject*, int, int) {};
  TTimes times;
  const TStopwatch load;
  exec->LoadFromFile(script);
  times.Load = load.Seconds();
  const TStopwatch run;
  connection->SetConnected(true);
  exec->Execute();
  connection->SetConnected(false);
  times.Run = run.Seconds();
  return times;
}

TTimes RunThroughForm(const std::string& script) {
  TForm1 form(nullptr);
  form.Show();
  SetOpenDialogHook([&script](TOpenDialog& dialog) {
    dialog.FileName = script;
    return true;
  });
  TTimes times;
  const TStopwatch load;
  form.BitBtn1Click(&form);
  Application->ProcessMessages();
  times.Load = load.Seconds();
  const TStopwatch run;
  form.BitBtn2Click(&form);
  Application->ProcessMessages();  // the pane and the bar catch up with the last lines
  times.Run = run.Seconds();
  SetOpenDialogHook(nullptr);
  return times;
}

}  // namespace

int main(int argc, char* argv[]) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string folder = MakeTempFolder("form-main-road");
  int result = 0;
  {
    TApplication app(argc, argv);
    const TGeneratedScript generated = GenerateScript(folder, kStatements, true);
    PointAlias(folder, "alone.db");
    const TTimes alone = RunExecutorAlone(generated.ScriptFile);
    PointAlias(folder, "form.db");
    const TTimes viaForm = RunThroughForm(generated.ScriptFile);
    const double ratio = viaForm.Run / alone.Run;
    std::printf("%d statements (%.2f MB)   load      run\n", generated.Statements,
                generated.Bytes / 1e6);
    std::printf("executor alone    %9.3f s %7.3f s\n", alone.Load, alone.Run);
    std::printf("through the form  %9.3f s %7.3f s\n", viaForm.Load, viaForm.Run);
    std::printf("form path <= 1.5 x executor:        %s (%.2f x)\n",
                ratio <= 1.5 ? "met" : "MISSED", ratio);
    result = ratio <= 1.5 ? 0 : 1;
  }
  RemoveFolder(folder);
  return result;
}
