// The program's window beside the executor alone, on the main road's generated script of
// 200,000 and 1,000,000 statements: "Load script" and "Execute" through the form (offscreen:
// script pane, log pane, progress bar and message processing included) against
// LoadFromFile and Execute on the same script and alias. Each path runs in a child process
// of its own (this program re-executed) into a fresh database file; the parent takes the
// child's peak resident size from the kernel (getrusage of the waited child) and the child
// reports its idle size and times. The idle size is the resident size just before the load:
// for the program, its window shown with nothing loaded. Each path runs three times, the
// two paths in turn, and the fastest load and run of each count (the time ratios are taken
// on a machine that others share: a single run can be slowed by half by what else runs);
// the memory figures are those of the run with the largest peak over its idle size.
//
// Goals, all ratios measured in the same run: the program's peak above its idle size at
// most 6 times the script, "Load script" at most 2 times the executor's load, the form's
// run at most 1.5 times the executor's, the executor's own peak under 3 times the script.
// The exit code is 1 when one is missed.
//
//   bench_form_main_road [SIZE...]             the table (default sizes 200000 1000000)
//   bench_form_main_road --executor SCRIPT     one child run of the executor alone
//   bench_form_main_road --form SCRIPT         one child run through the window
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "core/bde/qvrConnection_BDE.h"
#include "exec/app/LocalSqlForm.h"
#include "exec/qvrLocalSQLExec.h"
#include "platform/bde/Database.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"

extern char** environ;

namespace {

struct TFigures {
  double Load = 0;     // seconds
  double Run = 0;      // seconds
  long long Idle = 0;  // resident bytes just before the load
  long long Peak = 0;  // peak resident bytes of the child process
  int Statements = 0;  // statements loaded
  double PeakOverIdle() const { return static_cast<double>(Peak - Idle); }
};

// Points the alias at a fresh database file beside the script.
void PointAlias(const std::string& script, const std::string& dbName) {
  const std::string folder = script.substr(0, script.rfind('/'));
  std::remove((folder + "/" + dbName).c_str());
  const std::string ini = folder + "/" + dbName + ".ini";
  std::ofstream(ini) << "[DBDEMOS]\nDRIVER=SQLITE\nPATH=" << folder << "/" << dbName
                     << "\nCREATE=TRUE\n";
  setenv("LOCALSQL_ALIASES", ini.c_str(), 1);
}

TFigures RunExecutorAlone(const std::string& script) {
  PointAlias(script, "alone.db");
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
  TFigures figures;
  figures.Idle = ResidentBytes();
  const TStopwatch load;
  exec->LoadFromFile(script);
  figures.Load = load.Seconds();
  figures.Statements = exec->StatementCount();
  const TStopwatch run;
  connection->SetConnected(true);
  exec->Execute();
  connection->SetConnected(false);
  figures.Run = run.Seconds();
  return figures;
}

TFigures RunThroughForm(int argc, char* argv[], const std::string& script) {
  PointAlias(script, "form.db");
  TApplication app(argc, argv);
  TForm1 form(nullptr);
  form.Show();
  Application->ProcessMessages();
  SetOpenDialogHook([&script](TOpenDialog& dialog) {
    dialog.FileName = script;
    return true;
  });
  TFigures figures;
  figures.Idle = ResidentBytes();
  const TStopwatch load;
  form.BitBtn1Click(&form);
  Application->ProcessMessages();  // the panes show what the load put in
  figures.Load = load.Seconds();
  figures.Statements = form.LocalSQLExec->StatementCount();
  const TStopwatch run;
  form.BitBtn2Click(&form);
  Application->ProcessMessages();  // the pane and the bar catch up with the last lines
  figures.Run = run.Seconds();
  SetOpenDialogHook(nullptr);
  return figures;
}

// Runs this program with mode and script in a child process; its figures and its peak.
bool RunChild(const char* mode, const std::string& script, TFigures& figures) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::string self = "/proc/self/exe";
  std::string modeArg = mode, scriptArg = script;
  char* args[] = {self.data(), modeArg.data(), scriptArg.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return false;
  }
  std::string out;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return false;
  figures.Peak = static_cast<long long>(usage.ru_maxrss) * 1024;  // kilobytes on Linux
  return std::sscanf(out.c_str(), "%lf %lf %lld %d", &figures.Load, &figures.Run, &figures.Idle,
                     &figures.Statements) == 4;
}

struct TRow {
  int Statements = 0;
  double ScriptMB = 0;
  TFigures Alone, Form;
};

constexpr int kRounds = 3;

// Takes one more run of a path into its figures: the fastest times, the largest peak.
void Merge(TFigures& figures, const TFigures& run, bool first) {
  if (first) {
    figures = run;
    return;
  }
  figures.Load = std::min(figures.Load, run.Load);
  figures.Run = std::min(figures.Run, run.Run);
  if (run.PeakOverIdle() > figures.PeakOverIdle()) {
    figures.Peak = run.Peak;
    figures.Idle = run.Idle;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc == 3 && (std::string(argv[1]) == "--executor" || std::string(argv[1]) == "--form")) {
    const TFigures f = std::string(argv[1]) == "--executor" ? RunExecutorAlone(argv[2])
                                                            : RunThroughForm(argc, argv, argv[2]);
    std::printf("%.9f %.9f %lld %d\n", f.Load, f.Run, f.Idle, f.Statements);
    return 0;
  }
  const std::vector<int> sizes = SizesFromArgs(argc, argv, {200000, 1000000});

  std::vector<TRow> rows;
  for (int size : sizes) {
    const std::string folder = MakeTempFolder("form-main-road");
    const TGeneratedScript generated = GenerateScript(folder, size, true);
    TRow row;
    row.Statements = generated.Statements;
    row.ScriptMB = generated.Bytes / 1e6;
    // One child at a time, the executor first; each starts from a warm file cache.
    bool ran = true;
    for (int round = 0; round < kRounds && ran; ++round) {
      TFigures alone, form;
      ran = RunChild("--executor", generated.ScriptFile, alone) &&
            RunChild("--form", generated.ScriptFile, form);
      Merge(row.Alone, alone, round == 0);
      Merge(row.Form, form, round == 0);
    }
    RemoveFolder(folder);
    if (!ran || row.Alone.Statements != row.Form.Statements) {
      std::fprintf(stderr, "size %d: a child run failed\n", size);
      return 2;
    }
    rows.push_back(row);
  }

  std::printf("%10s %8s %-9s %9s %9s %9s %9s %10s\n", "statements", "script", "path", "load s",
              "run s", "idle MB", "peak MB", "over/script");
  for (const TRow& r : rows) {
    for (const auto& [name, f] : {std::pair{"executor", &r.Alone}, std::pair{"program", &r.Form}})
      std::printf("%10d %6.1fMB %-9s %9.3f %9.3f %9.1f %9.1f %10.2f\n", r.Statements, r.ScriptMB,
                  name, f->Load, f->Run, f->Idle / 1e6, f->Peak / 1e6,
                  f->PeakOverIdle() / 1e6 / r.ScriptMB);
  }

  double worstProgram = 0, worstExecutor = 0, worstLoad = 0, worstRun = 0;
  for (const TRow& r : rows) {
    worstProgram = std::max(worstProgram, r.Form.PeakOverIdle() / 1e6 / r.ScriptMB);
    worstExecutor = std::max(worstExecutor, r.Alone.PeakOverIdle() / 1e6 / r.ScriptMB);
    worstLoad = std::max(worstLoad, r.Form.Load / r.Alone.Load);
    worstRun = std::max(worstRun, r.Form.Run / r.Alone.Run);
  }
  const bool program = worstProgram <= 6, executor = worstExecutor < 3, load = worstLoad <= 2,
             run = worstRun <= 1.5;
  std::printf("\n");
  std::printf("program peak over idle <= 6 x script:   %s (worst %.2f x)\n",
              program ? "met" : "MISSED", worstProgram);
  std::printf("executor peak over idle < 3 x script:   %s (worst %.2f x)\n",
              executor ? "met" : "MISSED", worstExecutor);
  std::printf("\"Load script\" <= 2 x executor's load:   %s (worst %.2f x)\n",
              load ? "met" : "MISSED", worstLoad);
  std::printf("form's run <= 1.5 x executor's run:     %s (worst %.2f x)\n", run ? "met" : "MISSED",
              worstRun);
  std::printf("(seconds and MB are this machine's own figures)\n");
  return program && executor && load && run ? 0 : 1;
}
