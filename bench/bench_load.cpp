// Loading Local SQL script files through TLocalSQLExec::LoadFromFile, each load in a child
// process of its own so that its peak memory is that load's alone. Goals, each checked (the
// exit code is 1 when one is missed):
//   - speed, as a ratio measured in the same run: a load of 200,000 statements (20 MB) takes
//     at most 4 times as long as reading the same file into the platform's string list (read
//     whole and split into lines, which is what every load does before it parses). The
//     load's MB/s are printed too; they are this machine's own figure.
//   - memory: the load's peak beyond the baseline under 3 times the script's size, and at
//     most its final holding plus 8 MB: the file is read once into the buffer that the
//     statements share, never copied on the way. Shown for the 20 MB script of 100-byte
//     statements and for a 100 MB script of 2 KB literals.
//   - memory for any statement length: the peak beyond the script's own bytes at most 200
//     bytes a statement (each statement's object and its place in the list). For 15-byte
//     statements ("DELETE FROM t;") that is about 12 times the script, which is why the
//     3 x goal is for statements of 100 bytes and more.
//   - time per statement flat within 20% from 10,000 to 1,000,000 statements.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "bench/BenchSupport.h"
#include "exec/qvrLocalSQLExec.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StringList.h"

namespace {

constexpr double kSpeedRatio = 4;           // load time over string-list read time, at most
constexpr double kPeakOverScript = 3;       // peak over the script's size, under
constexpr double kTransientMB = 8;          // peak over final holding, at most
constexpr double kFlatWithin = 0.20;        // time per statement, from the first size on
constexpr double kBytesPerStatement = 200;  // peak beyond the script's bytes, a statement

// Statements of about 100 bytes each, LF line ends as an editor on Linux writes them.
std::string WriteScript(int statements) {
  const std::string name = GetTempDir() + "bench_load_" + std::to_string(::getpid()) + "_" +
                           std::to_string(statements) + ".sql";
  std::ofstream out(name, std::ios::binary);
  std::string s;
  for (int i = 0; i < statements; ++i) {
    const std::string n = std::to_string(i);
    s.clear();
    switch (i % 4) {
      case 0:
        s = "INSERT INTO CUSTOMER (ID, NAME, CITY) VALUES (" + n + ", 'O''Neil; Ltd', 'Dublin');\n";
        break;
      case 1:
        s = "update customer set balance = balance + 10\n where id = " + n + "; -- adjust\n";
        break;
      case 2:
        s = "/* remove */ DELETE FROM orders WHERE order_no = " + n + " and state = 'X';\n";
        break;
      default:
        s = "create index idx_" + n + " on orders (cust, total, order_no, state);\n";
        break;
    }
    s.pop_back();
    if (s.size() < 99) s.append(99 - s.size(), ' ');  // 100 bytes a statement
    s += '\n';
    out << s;
  }
  return name;
}

// Inserts of one 2 KB literal each, CR LF line ends: about 2 KB a statement.
std::string WriteLiteralScript(int statements) {
  const std::string name =
      GetTempDir() + "bench_load_" + std::to_string(::getpid()) + "_literals.sql";
  std::ofstream out(name, std::ios::binary);
  std::string literal(2048, 'x');
  for (int i = 0; i < statements; ++i) {
    literal[i % literal.size()] = static_cast<char>('a' + i % 26);
    out << "INSERT INTO NOTES (ID, BODY) VALUES (" << i << ", '" << literal << "');\r\n";
  }
  return name;
}

// One short statement a line: "DELETE FROM t;" and LF, 15 bytes.
std::string WriteShortScript(int statements) {
  const std::string name = GetTempDir() + "bench_load_" + std::to_string(::getpid()) + "_short.sql";
  std::ofstream out(name, std::ios::binary);
  for (int i = 0; i < statements; ++i) out << "DELETE FROM t;\n";
  return name;
}

long Kb(std::int64_t bytes) {
  return static_cast<long>(bytes / 1024);
}

struct Result {
  double seconds;
  int statements;  // or lines, for the string-list read
  long peakKb;     // peak beyond the baseline
  long heldKb;     // what is held afterwards
};

Result Measure(const std::function<int()>& work) {
  ResetPeakResident();
  const long base = Kb(ResidentBytes());
  const TStopwatch watch;
  const int count = work();
  const double seconds = watch.Seconds();
  return {seconds, count, Kb(PeakResidentBytes()) - base, Kb(ResidentBytes()) - base};
}

// Runs the measure in a child process; the executor or the list stays alive until the
// figures are taken.
Result InChild(const std::function<Result()>& measure) {
  int fds[2];
  if (::pipe(fds) != 0) return measure();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const Result r = measure();
    [[maybe_unused]] auto n = ::write(fds[1], &r, sizeof r);
    ::_exit(0);
  }
  Result r{};
  [[maybe_unused]] auto n = ::read(fds[0], &r, sizeof r);
  ::close(fds[0]);
  ::close(fds[1]);
  ::waitpid(pid, nullptr, 0);
  return r;
}

Result Load(const std::string& name) {
  return InChild([&name] {
    TLocalSQLExec exec(nullptr);
    return Measure([&] {
      exec.LoadFromFile(name);
      return exec.StatementCount();
    });
  });
}

Result ReadList(const std::string& name) {
  return InChild([&name] {
    TStringList list;
    return Measure([&] {
      list.LoadFromFile(name);
      return list.Count();
    });
  });
}

// The best of three runs (after one that warms the file cache).
Result Best(const std::function<Result()>& run) {
  run();
  Result best = run();
  for (int i = 0; i < 2; ++i) {
    const Result again = run();
    if (again.seconds < best.seconds) best = again;
  }
  return best;
}

double FileMb(const std::string& name) {
  std::ifstream in(name, std::ios::binary | std::ios::ate);
  return static_cast<double>(in.tellg()) / (1 << 20);
}

bool Report(const char* goal, bool met, const char* figureFormat, double figure) {
  std::printf("%-46s %s (", goal, met ? "met" : "MISSED");
  std::printf(figureFormat, figure);
  std::printf(")\n");
  return met;
}

}  // namespace

int main() {
  const std::string big = WriteScript(200000);
  const std::string literals = WriteLiteralScript(50000);
  const std::string shorts = WriteShortScript(1000000);
  const double mb = FileMb(big), literalMb = FileMb(literals), shortMb = FileMb(shorts);
  const Result load = Best([&] { return Load(big); });
  const Result list = Best([&] { return ReadList(big); });
  const Result literalLoad = Best([&] { return Load(literals); });
  const Result shortLoad = Best([&] { return Load(shorts); });
  DeleteFile(big);
  DeleteFile(literals);
  DeleteFile(shorts);

  std::printf("%-30s %7s %10s %9s %8s %9s %9s %10s %10s\n", "", "MB", "statements", "seconds",
              "MB/s", "peak MB", "held MB", "peak/size", "peak-held");
  auto row = [](const char* name, double size, const Result& r) {
    std::printf("%-30s %7.1f %10d %9.3f %8.1f %9.1f %9.1f %10.2f %10.1f\n", name, size,
                r.statements, r.seconds, size / r.seconds, r.peakKb / 1024.0, r.heldKb / 1024.0,
                r.peakKb / 1024.0 / size, (r.peakKb - r.heldKb) / 1024.0);
  };
  row("LoadFromFile, 200,000 short", mb, load);
  row("string list read, same file", mb, list);
  row("LoadFromFile, 50,000 x 2 KB", literalMb, literalLoad);
  row("LoadFromFile, 1,000,000 x 15 B", shortMb, shortLoad);

  // The peak beyond the script's own bytes, a statement.
  auto perStatement = [](double size, const Result& r) {
    return (r.peakKb / 1024.0 - size) * (1 << 20) / r.statements;
  };
  const double shortBytes = perStatement(shortMb, shortLoad);
  const double worstBytes =
      std::max({perStatement(mb, load), perStatement(literalMb, literalLoad), shortBytes});
  std::printf(
      "\npeak beyond the script a statement: %.0f B (100 B statements), %.0f B (2 KB),"
      " %.0f B (15 B)\n",
      perStatement(mb, load), perStatement(literalMb, literalLoad), shortBytes);

  std::printf("\n%-22s %10s %9s %14s\n", "statements", "loaded", "seconds", "us/statement");
  double first = 0, worstSpread = 0;
  for (int count : {10000, 100000, 1000000}) {
    const std::string name = WriteScript(count);
    const Result c = Best([&] { return Load(name); });
    const double perStatement = c.seconds * 1e6 / count;
    if (first == 0) first = perStatement;
    worstSpread = std::max(worstSpread, std::abs(perStatement / first - 1));
    std::printf("%-22d %10d %9.3f %14.3f\n", count, c.statements, c.seconds, perStatement);
    DeleteFile(name);
  }

  const double speed = load.seconds / list.seconds;
  const double peak = std::max(load.peakKb / 1024.0 / mb, literalLoad.peakKb / 1024.0 / literalMb);
  const double transient =
      std::max(load.peakKb - load.heldKb, literalLoad.peakKb - literalLoad.heldKb) / 1024.0;
  std::printf("\n");
  bool met =
      Report("load <= 4 x reading into a string list:", speed <= kSpeedRatio, "%.2f x", speed);
  met &= Report("load's peak < 3 x the script:", peak < kPeakOverScript, "worst %.2f x", peak);
  met &= Report("load's peak <= final holding + 8 MB:", transient <= kTransientMB,
                "worst %.1f MB over", transient);
  met &= Report("peak beyond the script <= 200 B a statement:", worstBytes <= kBytesPerStatement,
                "worst %.0f B", worstBytes);
  met &= Report("time per statement within 20%:", worstSpread <= kFlatWithin, "worst %.1f%%",
                worstSpread * 100);
  std::printf("(absolute figures, MB/s and seconds, are this machine's own)\n");
  return met ? 0 : 1;
}
