// The program's window beside the executor alone, on the main road's generated script of
// 200,000 and 1,000,000 statements: "Load script" and "Execute" through the form (offscreen:
// script pane, log pane, progress bar and message processing included) against
// LoadFromFile and Execute on the same script and alias, and the form's run once more with
// keys typed into the script pane all through it. Each path runs in a child process of its
// own (this program re-executed) into a fresh database file; the parent takes the child's
// peak resident size from the kernel (getrusage of the waited child) and the child reports
// its idle size and times. The idle size is the resident size just before the load: for the
// program, its window shown with nothing loaded. Each path runs three times, the paths in
// turn, and the fastest load and run of each count (the time ratios are taken on a machine
// that others share: a single run can be slowed by half by what else runs); the memory
// figures are those of the run with the largest peak over its idle size.
//
// The script pane's actions: in one more child per script, after "Load script", a key typed,
// an arrow key, Page Down and a click into the pane, each with the repaint it causes, at the
// script's first line, its middle one and its last one; each action five times at each
// place, the slowest counts (CPU time of the process). The same for two scripts of one line
// of 50 MB (statements, and one string literal), with their loads through the window and
// through the executor alone (three times each, the fastest counts; not run).
//
// Goals, all ratios measured in the same run: the program's peak above its idle size at
// most 6 times the script, "Load script" at most 2 times the executor's load, the form's
// run (with typing too) at most 1.5 times the executor's, the executor's own peak under 3
// times the script, each action in the pane under 20 ms. The exit code is 1 when one is
// missed.
//
//   bench_form_main_road [SIZE...]             the tables (default sizes 200000 1000000)
//   bench_form_main_road --executor SCRIPT     one child run of the executor alone
//   bench_form_main_road --form SCRIPT         one child run through the window
//   bench_form_main_road --typing SCRIPT       the same, keys typed all through the run
//   bench_form_main_road --actions SCRIPT      the pane's actions after a load
//   (--executor-load and --form-load: the load alone)
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <Qsci/qsciscintillabase.h>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "core/bde/qvrConnection_BDE.h"
#include "exec/app/LocalSqlForm.h"
#include "exec/qvrLocalSQLExec.h"
#include "platform/bde/Database.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"

extern char** environ;

namespace {

// The pane's actions, and where in the script they are taken.
enum TAction { kKey, kArrow, kPage, kClick, kActions };
constexpr std::array<const char*, kActions> kActionNames = {"key", "arrow", "page down", "click"};
enum TPlace { kStart, kMiddle, kEnd, kPlaces };
constexpr std::array<const char*, kPlaces> kPlaceNames = {"first line", "middle", "last line"};
using TActionTimes = std::array<std::array<double, kActions>, kPlaces>;  // ms

struct TFigures {
  double Load = 0;     // seconds
  double Run = 0;      // seconds
  long long Idle = 0;  // resident bytes just before the load
  long long Peak = 0;  // peak resident bytes of the child process
  int Statements = 0;  // statements loaded
  int Keys = 0;        // keys typed during the run
  TActionTimes Actions{};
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

TFigures RunExecutorAlone(const std::string& script, bool run) {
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
  if (!run) return figures;
  const TStopwatch runTime;
  connection->SetConnected(true);
  exec->Execute();
  connection->SetConnected(false);
  figures.Run = runTime.Seconds();
  return figures;
}

// The script pane's editor of the program's window.
QsciScintillaBase* Pane(const TForm1& form) {
  return form.MemoScript->Editor();
}

void SendKey(const TForm1& form, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(Pane(form), &press);
}

void SendClick(const TForm1& form, QPoint at) {
  QWidget* viewport = Pane(form)->viewport();
  for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  }
}

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The CPU time of an action with the repaint it causes, in milliseconds.
double ActionMs(const std::function<void()>& action) {
  const double start = ProcessSeconds();
  action();
  QCoreApplication::processEvents();
  return (ProcessSeconds() - start) * 1e3;
}

constexpr int kActionRepeats = 5;

// Each action at each place, the slowest of its repeats.
TActionTimes MeasureActions(const TForm1& form) {
  TActionTimes times{};
  QsciScintillaBase* pane = Pane(form);
  const long lines = pane->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
  const std::array<long, kPlaces> placeLines = {0, lines / 2, lines - 1};
  for (int place = 0; place < kPlaces; ++place) {
    pane->SendScintilla(QsciScintillaBase::SCI_GOTOLINE,
                        static_cast<unsigned long>(placeLines[static_cast<size_t>(place)]));
    QCoreApplication::processEvents();
    const std::array<std::function<void()>, kActions> actions = {
        [&form] { SendKey(form, Qt::Key_X, "x"); }, [&form] { SendKey(form, Qt::Key_Left); },
        [&form] { SendKey(form, Qt::Key_PageDown); },
        [&form] { SendClick(form, QPoint(60, 5)); },  // on the first line shown
    };
    for (int repeat = 0; repeat < kActionRepeats; ++repeat)
      for (int action = 0; action < kActions; ++action) {
        double& slowest = times[static_cast<size_t>(place)][static_cast<size_t>(action)];
        slowest = std::max(slowest, ActionMs(actions[static_cast<size_t>(action)]));
      }
  }
  return times;
}

enum class TFormPath { LoadOnly, Run, RunTyping, Actions };

// Types a key into the script pane every 50 ms while the event loop runs (during a run:
// each time the run lets the window process its messages).
class TTypist {
 public:
  explicit TTypist(const TForm1& form) {
    Pane(form)->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    timer_.setInterval(50);
    QObject::connect(&timer_, &QTimer::timeout, [this, &form] {
      SendKey(form, Qt::Key_X, "x");
      ++keys_;
    });
    timer_.start();
  }
  int Keys() const { return keys_; }

 private:
  QTimer timer_;
  int keys_ = 0;
};

TFigures RunThroughForm(int argc, char* argv[], const std::string& script, TFormPath path) {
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
  if (path == TFormPath::Actions) figures.Actions = MeasureActions(form);
  if (path == TFormPath::Run || path == TFormPath::RunTyping) {
    std::unique_ptr<TTypist> typist;
    if (path == TFormPath::RunTyping) typist = std::make_unique<TTypist>(form);
    const TStopwatch run;
    form.BitBtn2Click(&form);
    Application->ProcessMessages();  // the pane and the bar catch up with the last lines
    figures.Run = run.Seconds();
    if (typist) figures.Keys = typist->Keys();
  }
  SetOpenDialogHook(nullptr);
  return figures;
}

// A child's figures as one line of text, and back.
std::string FiguresText(const TFigures& f) {
  std::ostringstream out;
  out.precision(9);
  out << f.Load << ' ' << f.Run << ' ' << f.Idle << ' ' << f.Statements << ' ' << f.Keys;
  for (const auto& place : f.Actions)
    for (double ms : place) out << ' ' << ms;
  return out.str();
}

bool ReadFigures(const std::string& text, TFigures& f) {
  std::istringstream in(text);
  in >> f.Load >> f.Run >> f.Idle >> f.Statements >> f.Keys;
  for (auto& place : f.Actions)
    for (double& ms : place) in >> ms;
  return !in.fail();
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
  return ReadFigures(out, figures);
}

struct TRow {
  std::string Name;      // the script, for the tables
  bool OneLine = false;  // its actions are all on the one line
  int Statements = 0;
  double ScriptMB = 0;
  TFigures Alone, Form, Typing, Actions;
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

// The paths of one script, kRounds times in turn, then its actions once.
bool RunPaths(const std::string& script,
              const std::vector<std::pair<const char*, TFigures*>>& paths, TFigures& actions) {
  for (int round = 0; round < kRounds; ++round)
    for (const auto& [mode, figures] : paths) {
      TFigures run;
      if (!RunChild(mode, script, run)) return false;
      Merge(*figures, run, round == 0);
    }
  return RunChild("--actions", script, actions);
}

// Two scripts of one line of about 50 MB: statements one after another, and one string
// literal.
std::vector<std::pair<std::string, std::string>> WriteOneLineScripts(const std::string& folder) {
  constexpr size_t kBytes = 50u << 20;
  const std::string statements = folder + "/statements.sql", literal = folder + "/literal.sql";
  {
    std::ofstream out(statements, std::ios::binary);
    const std::string statement = "insert into t values (1, 'abc');";
    out << "create table t (a integer, b text);";
    for (size_t written = 0; written < kBytes; written += statement.size()) out << statement;
  }
  {
    std::ofstream out(literal, std::ios::binary);
    out << "create table t (a text); insert into t values ('" << std::string(kBytes, 'x') << "');";
  }
  return {{"50 MB line of statements", statements}, {"50 MB line, one literal", literal}};
}

void PrintActions(const std::vector<TRow>& rows) {
  std::printf("%-26s %-10s", "script", "place");
  for (const char* name : kActionNames) std::printf(" %9s", name);
  std::printf("   (ms, slowest of %d)\n", kActionRepeats);
  for (const TRow& r : rows)
    for (int place = 0; place < (r.OneLine ? 1 : kPlaces); ++place) {
      std::printf("%-26s %-10s", place == 0 ? r.Name.c_str() : "", kPlaceNames[size_t(place)]);
      for (double ms : r.Actions.Actions[static_cast<size_t>(place)]) std::printf(" %9.2f", ms);
      std::printf("\n");
    }
}

double SlowestAction(const TFigures& f) {
  double slowest = 0;
  for (const auto& place : f.Actions)
    for (double ms : place) slowest = std::max(slowest, ms);
  return slowest;
}

}  // namespace

int main(int argc, char* argv[]) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc == 3 && std::string(argv[1]).rfind("--", 0) == 0) {
    const std::string mode = argv[1];
    TFigures f;
    if (mode == "--executor" || mode == "--executor-load")
      f = RunExecutorAlone(argv[2], mode == "--executor");
    else if (mode == "--form")
      f = RunThroughForm(argc, argv, argv[2], TFormPath::Run);
    else if (mode == "--form-load")
      f = RunThroughForm(argc, argv, argv[2], TFormPath::LoadOnly);
    else if (mode == "--typing")
      f = RunThroughForm(argc, argv, argv[2], TFormPath::RunTyping);
    else if (mode == "--actions")
      f = RunThroughForm(argc, argv, argv[2], TFormPath::Actions);
    else
      return 2;
    std::printf("%s\n", FiguresText(f).c_str());
    return 0;
  }
  const std::vector<int> sizes = SizesFromArgs(argc, argv, {200000, 1000000});

  std::vector<TRow> rows;
  for (int size : sizes) {
    const std::string folder = MakeTempFolder("form-main-road");
    const TGeneratedScript generated = GenerateScript(folder, size, true);
    TRow row;
    row.Name = std::to_string(generated.Statements) + " statements";
    row.Statements = generated.Statements;
    row.ScriptMB = generated.Bytes / 1e6;
    // One child at a time, the executor first; each starts from a warm file cache.
    const bool ran =
        RunPaths(generated.ScriptFile,
                 {{"--executor", &row.Alone}, {"--form", &row.Form}, {"--typing", &row.Typing}},
                 row.Actions);
    RemoveFolder(folder);
    if (!ran || row.Alone.Statements != row.Form.Statements) {
      std::fprintf(stderr, "size %d: a child run failed\n", size);
      return 2;
    }
    rows.push_back(row);
  }
  std::vector<TRow> lineRows;
  {
    const std::string folder = MakeTempFolder("form-one-line");
    for (const auto& [name, script] : WriteOneLineScripts(folder)) {
      TRow row;
      row.Name = name;
      row.OneLine = true;
      const bool ran = RunPaths(
          script, {{"--executor-load", &row.Alone}, {"--form-load", &row.Form}}, row.Actions);
      if (!ran || row.Alone.Statements != row.Form.Statements) {
        std::fprintf(stderr, "%s: a child run failed\n", name.c_str());
        RemoveFolder(folder);
        return 2;
      }
      row.Statements = row.Alone.Statements;
      lineRows.push_back(row);
    }
    RemoveFolder(folder);
  }

  std::printf("%10s %8s %-9s %9s %9s %9s %9s %10s\n", "statements", "script", "path", "load s",
              "run s", "idle MB", "peak MB", "over/script");
  for (const TRow& r : rows) {
    for (const auto& [name, f] : {std::pair{"executor", &r.Alone}, std::pair{"program", &r.Form},
                                  std::pair{"typing", &r.Typing}})
      std::printf("%10d %6.1fMB %-9s %9.3f %9.3f %9.1f %9.1f %10.2f\n", r.Statements, r.ScriptMB,
                  name, f->Load, f->Run, f->Idle / 1e6, f->Peak / 1e6,
                  f->PeakOverIdle() / 1e6 / r.ScriptMB);
  }
  std::printf(
      "(typing: the program's run with a key typed into the script pane every 50 ms; "
      "%d keys at %d statements)\n\n",
      rows.empty() ? 0 : rows.back().Typing.Keys, rows.empty() ? 0 : rows.back().Statements);
  std::printf("%-26s %10s %-9s %9s\n", "one-line script", "statements", "path", "load s");
  for (const TRow& r : lineRows)
    for (const auto& [name, f] : {std::pair{"executor", &r.Alone}, std::pair{"program", &r.Form}})
      std::printf("%-26s %10d %-9s %9.3f\n", f == &r.Alone ? r.Name.c_str() : "", r.Statements,
                  name, f->Load);
  std::printf("\n");
  std::vector<TRow> all = rows;
  all.insert(all.end(), lineRows.begin(), lineRows.end());
  PrintActions(all);

  double worstProgram = 0, worstExecutor = 0, worstLoad = 0, worstRun = 0, worstAction = 0;
  for (const TRow& r : rows) {
    worstProgram = std::max(worstProgram, r.Form.PeakOverIdle() / 1e6 / r.ScriptMB);
    worstExecutor = std::max(worstExecutor, r.Alone.PeakOverIdle() / 1e6 / r.ScriptMB);
    worstRun = std::max({worstRun, r.Form.Run / r.Alone.Run, r.Typing.Run / r.Alone.Run});
  }
  for (const TRow& r : all) {
    worstLoad = std::max(worstLoad, r.Form.Load / r.Alone.Load);
    worstAction = std::max(worstAction, SlowestAction(r.Actions));
  }
  const bool program = worstProgram <= 6, executor = worstExecutor < 3, load = worstLoad <= 2,
             run = worstRun <= 1.5, action = worstAction < 20;
  std::printf("\n");
  std::printf("program peak over idle <= 6 x script:   %s (worst %.2f x)\n",
              program ? "met" : "MISSED", worstProgram);
  std::printf("executor peak over idle < 3 x script:   %s (worst %.2f x)\n",
              executor ? "met" : "MISSED", worstExecutor);
  std::printf("\"Load script\" <= 2 x executor's load:   %s (worst %.2f x)\n",
              load ? "met" : "MISSED", worstLoad);
  std::printf("form's run <= 1.5 x executor's run:     %s (worst %.2f x, typing included)\n",
              run ? "met" : "MISSED", worstRun);
  std::printf("each action in the script pane < 20 ms: %s (slowest %.2f ms)\n",
              action ? "met" : "MISSED", worstAction);
  std::printf("(seconds and MB are this machine's own figures)\n");
  return program && executor && load && run && action ? 0 : 1;
}
