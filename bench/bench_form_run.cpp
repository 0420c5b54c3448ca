// Runs 100,000 insert statements through the executor alone and through the program's
// form (log pane, progress bar and message processing included), and prints both times
// and their ratio, the best of three rounds. The run through the form may cost at most 1.5 times
// the executor's run; the exit code is 1 when it costs more. Loading is timed apart: the form also
// shows the script's text in its editor.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/bde/qvrConnection_BDE.h"
#include "exec/app/LocalSqlForm.h"
#include "exec/qvrLocalSQLExec.h"
#include "platform/bde/Database.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kStatements = 100000;
constexpr int kRounds = 3;

std::string WriteScript(const std::string& folder) {
  const std::string fileName = folder + "/inserts.sql";
  std::ofstream out(fileName, std::ios::binary);
  out << "DROP TABLE IF EXISTS T;\r\nCREATE TABLE T (N INTEGER, S VARCHAR(20));\r\n";
  for (int i = 0; i < kStatements; ++i)
    out << "INSERT INTO T (N, S) VALUES (" << i << ", 'row " << i << "');\r\n";
  return fileName;
}

// Points the alias at a fresh database file in the folder, so that both paths start alike.
void PointAlias(const std::string& folder, const std::string& dbName) {
  std::ofstream(folder + "/aliases.ini")
      << "[DBDEMOS]\nDRIVER=SQLITE\nPATH=" << folder << "/" << dbName << "\nCREATE=TRUE\n";
  setenv("LOCALSQL_ALIASES", (folder + "/aliases.ini").c_str(), 1);
}

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct TTimes {
  double Load = 0;
  double Run = 0;
};

TTimes Best(const TTimes& a, const TTimes& b) {
  return {std::min(a.Load, b.Load), std::min(a.Run, b.Run)};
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
  int lines = 0;
  exec->OnLogNextLine = [&lines](TObject*, const std::string&) { ++lines; };
  exec->OnProgressUpdate = [](TObject*, int, int) {};
  TTimes times;
  Clock::time_point start = Clock::now();
  exec->LoadFromFile(script);
  times.Load = Seconds(start);
  start = Clock::now();
  connection->SetConnected(true);
  exec->Execute();
  connection->SetConnected(false);
  times.Run = Seconds(start);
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
  Clock::time_point start = Clock::now();
  form.BitBtn1Click(&form);
  Application->ProcessMessages();
  times.Load = Seconds(start);
  start = Clock::now();
  form.BitBtn2Click(&form);
  Application->ProcessMessages();  // the pane and the bar catch up with the last lines
  times.Run = Seconds(start);
  SetOpenDialogHook(nullptr);
  return times;
}

}  // namespace

int main(int argc, char* argv[]) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  char folderTemplate[] = "/tmp/localsql-bench-XXXXXX";
  if (!mkdtemp(folderTemplate)) return 2;
  const std::string folder = folderTemplate;

  int result = 0;
  {
    TApplication app(argc, argv);
    const std::string script = WriteScript(folder);
    // The best of a few rounds, each into a fresh file: other work on the machine only
    // ever adds time.
    TTimes alone{1e9, 1e9};
    TTimes viaForm{1e9, 1e9};
    for (int round = 0; round < kRounds; ++round) {
      const std::string suffix = std::to_string(round) + ".db";
      PointAlias(folder, "alone" + suffix);
      alone = Best(alone, RunExecutorAlone(script));
      PointAlias(folder, "form" + suffix);
      viaForm = Best(viaForm, RunThroughForm(script));
    }
    const double ratio = viaForm.Run / alone.Run;
    std::printf("%d statements        load      run\n", kStatements);
    std::printf("executor alone    %7.3f s %7.3f s\n", alone.Load, alone.Run);
    std::printf("through the form  %7.3f s %7.3f s\n", viaForm.Load, viaForm.Run);
    std::printf("run ratio: %.2f (limit 1.50)\n", ratio);
    result = ratio <= 1.5 ? 0 : 1;
  }
  fs::remove_all(folder);
  return result;
}
