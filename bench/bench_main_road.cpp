// The main road side by side with the sqlite3 command-line tool: for each script size, the
// load (read, tokenise, split, statement list) against reading the same file into the
// platform's string list, the run through the BDE connection into a SQLite file on disk in
// statements per second, the tool on the plain twin of the same statements in one
// transaction, and the peak resident memory of load plus run over the resident size just
// before the load. Each size runs in a fresh child process (this program re-executed with
// --child) so that peaks and caches do not carry over. The goals are ratios measured in the
// same run (to the tool, to the string-list read, to the script's size, to the first size);
// MB/s, statements per second and seconds are this machine's own figures.
//
//   bench_main_road [SIZE...]          the table (default sizes 10000 200000 1000000)
//   bench_main_road --child SCRIPT     one load plus run; prints the raw figures
//   bench_main_road --generate DIR N   writes the script of N statements into DIR (to profile
//                                      --child on it)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "core/bde/qvrConnection_BDE.h"
#include "exec/qvrLocalSQLExec.h"
#include "platform/bde/Database.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/StringList.h"

namespace {

const char* const kSqliteTool = "/usr/bin/sqlite3";

struct TChildFigures {
  double Read = 0;         // seconds to read the file into a string list
  double Load = 0;         // seconds
  double Run = 0;          // seconds
  long long Baseline = 0;  // resident bytes just before the load
  long long Peak = 0;      // peak resident bytes after the run
  int Statements = 0;      // statements in the executor's list
  int Errors = 0;
  long long LogLines = 0;
};

// Loads and runs the script into ours.db beside it; the alias file is written here too.
TChildFigures RunChild(const std::string& script) {
  const std::string folder = script.substr(0, script.rfind('/'));
  std::remove((folder + "/ours.db").c_str());  // every run starts from a fresh file
  std::ofstream(folder + "/aliases.ini")
      << "[BENCHDB]\nDRIVER=SQLITE\nPATH=" << folder << "/ours.db\nCREATE=TRUE\n";
  setenv("LOCALSQL_ALIASES", (folder + "/aliases.ini").c_str(), 1);

  TChildFigures figures;
  TComponent owner(nullptr);
  auto* database = new TDatabase(&owner);
  database->AliasName = "BENCHDB";
  database->DatabaseName = "BenchDatabase";
  auto* connection = new TQVRConnectionBDE(&owner);
  connection->SetDatabase(database);
  auto* exec = new TLocalSQLExec(&owner);
  exec->SetQVRConnection(connection);
  exec->OnLogNextLine = [&figures](TObject*, const std::string&) { ++figures.LogLines; };
  exec->OnProgressUpdate = [](TObject*, int, int) {};
  exec->OnErrorMessage = [&figures](TObject*, const std::string& text) {
    if (++figures.Errors <= 3) std::fprintf(stderr, "error: %s\n", text.c_str());
  };

  ResetPeakResident();
  figures.Baseline = ResidentBytes();
  const TStopwatch load;
  exec->LoadFromFile(script);
  figures.Load = load.Seconds();
  figures.Statements = exec->StatementCount();
  const TStopwatch run;
  connection->SetConnected(true);
  exec->Execute();
  connection->SetConnected(false);
  figures.Run = run.Seconds();
  figures.Peak = PeakResidentBytes();
  // The reference for the load's speed, after the peak is taken: what it frees stays resident.
  TStringList list;
  const TStopwatch read;
  list.LoadFromFile(script);
  figures.Read = read.Seconds();
  return figures;
}

// Re-executes this program on the script and reads its figures back.
bool RunInChild(const std::string& script, TChildFigures& figures) {
  const std::string command = "/proc/" + std::to_string(getpid()) + "/exe --child '" + script + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  const int read = std::fscanf(pipe, "%lf %lf %lf %lld %lld %d %d %lld", &figures.Read,
                               &figures.Load, &figures.Run, &figures.Baseline, &figures.Peak,
                               &figures.Statements, &figures.Errors, &figures.LogLines);
  return pclose(pipe) == 0 && read == 8;
}

// The sqlite3 tool on the plain twin into a fresh file on disk; seconds, or -1 on failure.
double RunSqliteTool(const TGeneratedScript& generated, const std::string& folder) {
  const std::string command = std::string(kSqliteTool) + " '" + folder + "/tool.db' < '" +
                              generated.PlainFile + "' > /dev/null";
  const TStopwatch watch;
  if (std::system(command.c_str()) != 0) return -1;
  return watch.Seconds();
}

struct TRow {
  int Statements = 0;
  double ScriptMB = 0;
  double ToolSeconds = 0;
  TChildFigures Ours;
  double OursSeconds() const { return Ours.Load + Ours.Run; }
  double PeakOverBaselineMB() const { return (Ours.Peak - Ours.Baseline) / 1e6; }
};

void PrintTable(const std::vector<TRow>& rows) {
  std::printf("%10s %8s %10s %10s %12s %10s %8s %7s %9s %11s\n", "statements", "MB", "load MB/s",
              "load/read", "exec stmt/s", "sqlite3 s", "ours s", "ratio", "peak MB", "peak/script");
  for (const TRow& r : rows)
    std::printf("%10d %8.2f %10.1f %10.2f %12.0f %10.3f %8.3f %7.2f %9.1f %11.2f\n", r.Statements,
                r.ScriptMB, r.ScriptMB / r.Ours.Load, r.Ours.Load / r.Ours.Read,
                r.Ours.Statements / r.Ours.Run, r.ToolSeconds, r.OursSeconds(),
                r.OursSeconds() / r.ToolSeconds, r.PeakOverBaselineMB(),
                r.PeakOverBaselineMB() / r.ScriptMB);
  // The marginal time is the step from the row before: it leaves out fixed costs (creating
  // the file, the final commit) that weigh on small scripts only.
  std::printf("\n%10s %12s %12s %12s %10s %14s %13s\n", "statements", "load us/st", "exec us/st",
              "total us/st", "vs first", "marginal us/st", "sqlite3 us/st");
  const TRow* previous = nullptr;
  for (const TRow& r : rows) {
    const double total = r.OursSeconds() * 1e6 / r.Ours.Statements;
    const double first = rows.front().OursSeconds() * 1e6 / rows.front().Ours.Statements;
    double marginal = total;
    if (previous != nullptr && r.Ours.Statements > previous->Ours.Statements)
      marginal = (r.OursSeconds() - previous->OursSeconds()) * 1e6 /
                 (r.Ours.Statements - previous->Ours.Statements);
    std::printf("%10d %12.3f %12.3f %12.3f %+9.1f%% %14.3f %13.3f\n", r.Statements,
                r.Ours.Load * 1e6 / r.Ours.Statements, r.Ours.Run * 1e6 / r.Ours.Statements, total,
                (total / first - 1) * 100, marginal, r.ToolSeconds * 1e6 / r.Statements);
    previous = &r;
  }
}

// One line per target; returns whether all were met.
bool PrintTargets(const std::vector<TRow>& rows) {
  bool load = true, ratio = true, memory = true, linear = true;
  double worstLoad = 0, worstRatio = 0, worstMemory = 0, worstSpread = 0;
  const double first = rows.front().OursSeconds() / rows.front().Ours.Statements;
  for (const TRow& r : rows) {
    worstLoad = std::max(worstLoad, r.Ours.Load / r.Ours.Read);
    worstRatio = std::max(worstRatio, r.OursSeconds() / r.ToolSeconds);
    // The engine's own page cache and heap, about 2 MB, weigh only on small scripts.
    if (r.Statements >= 200000)
      worstMemory = std::max(worstMemory, r.PeakOverBaselineMB() / r.ScriptMB);
    const double spread = (r.OursSeconds() / r.Ours.Statements) / first - 1;
    worstSpread = std::max(worstSpread, spread < 0 ? -spread : spread);
  }
  load = worstLoad <= 4;
  ratio = worstRatio <= 1.1;
  memory = worstMemory < 3;
  linear = worstSpread <= 0.2;
  std::printf("\n");
  std::printf("load <= 4 x string-list read:       %s (worst %.2f x)\n", load ? "met" : "MISSED",
              worstLoad);
  std::printf("load+execute <= 1.1 x sqlite3:      %s (worst %.2f x)\n", ratio ? "met" : "MISSED",
              worstRatio);
  std::printf("peak < 3 x script from 200,000 on:  %s (worst %.2f x)\n", memory ? "met" : "MISSED",
              worstMemory);
  std::printf("time per statement within 20%%:      %s (worst %.1f%%)\n", linear ? "met" : "MISSED",
              worstSpread * 100);
  std::printf("(MB/s, statements per second and seconds are this machine's own figures)\n");
  return load && ratio && memory && linear;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc == 3 && std::string(argv[1]) == "--child") {
    const TChildFigures f = RunChild(argv[2]);
    std::printf("%.9f %.9f %.9f %lld %lld %d %d %lld\n", f.Read, f.Load, f.Run, f.Baseline, f.Peak,
                f.Statements, f.Errors, f.LogLines);
    return 0;
  }
  if (argc == 4 && std::string(argv[1]) == "--generate") {
    std::printf("%s\n", GenerateScript(argv[2], std::atoi(argv[3]), true).ScriptFile.c_str());
    return 0;
  }
  const std::vector<int> sizes = SizesFromArgs(argc, argv, {10000, 200000, 1000000});
  if (access(kSqliteTool, X_OK) != 0) {
    std::fprintf(stderr, "%s not found (scripts/setup.sh installs it)\n", kSqliteTool);
    return 2;
  }

  std::vector<TRow> rows;
  for (int size : sizes) {
    const std::string folder = MakeTempFolder("main-road");
    const TGeneratedScript generated = GenerateScript(folder, size, true);
    TRow row;
    row.Statements = generated.Statements;
    row.ScriptMB = generated.Bytes / 1e6;
    row.ToolSeconds = RunSqliteTool(generated, folder);
    const bool ran = RunInChild(generated.ScriptFile, row.Ours);
    RemoveFolder(folder);
    if (row.ToolSeconds < 0 || !ran) {
      std::fprintf(stderr, "size %d: %s failed\n", size, ran ? "sqlite3" : "the child run");
      return 2;
    }
    if (row.Ours.Errors > 0) std::fprintf(stderr, "size %d: %d errors\n", size, row.Ours.Errors);
    rows.push_back(row);
  }
  PrintTable(rows);
  return PrintTargets(rows) ? 0 : 1;
}
