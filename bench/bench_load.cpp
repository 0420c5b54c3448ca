// Loading Local SQL script files through TLocalSQLExec::LoadFromFile: throughput for a
// 20 MB script of 200,000 statements (target 100 MB/s), its peak memory beyond the baseline
// (target under three times the script's size), and time per statement from 10,000 to
// 1,000,000 statements (should stay flat).
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "exec/qvrLocalSQLExec.h"
#include "platform/rtl/FileUtils.h"

namespace {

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

long StatusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(line.find(':') + 1));
  return 0;
}

void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

struct Result {
  double seconds;
  int statements;
  long peakKb;  // peak beyond the baseline during the load
  long heldKb;  // what the loaded statement list keeps
};

Result LoadHere(const std::string& name) {
  ResetPeak();
  const long base = StatusKb("VmRSS:");
  TLocalSQLExec exec(nullptr);
  const auto start = std::chrono::steady_clock::now();
  exec.LoadFromFile(name);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return {elapsed.count(), exec.StatementCount(), StatusKb("VmHWM:") - base,
          StatusKb("VmRSS:") - base};
}

// Loads in a child process, so that its peak memory is that load's alone.
Result Load(const std::string& name) {
  int fds[2];
  if (::pipe(fds) != 0) return LoadHere(name);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const Result r = LoadHere(name);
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

double FileMb(const std::string& name) {
  std::ifstream in(name, std::ios::binary | std::ios::ate);
  return static_cast<double>(in.tellg()) / (1 << 20);
}

}  // namespace

int main() {
  const std::string big = WriteScript(200000);
  const double mb = FileMb(big);
  Load(big);  // warm the file cache
  Result r = Load(big);
  for (int run = 0; run < 2; ++run) {  // the best of three
    const Result again = Load(big);
    if (again.seconds < r.seconds) r = again;
  }
  std::printf("%-22s %8s %10s %9s %9s %10s %10s\n", "LoadFromFile", "MB", "statements", "seconds",
              "MB/s", "peak/size", "held/size");
  std::printf("%-22s %8.1f %10d %9.3f %9.1f %10.2f %10.2f\n", "200,000 statements", mb,
              r.statements, r.seconds, mb / r.seconds, r.peakKb / 1024.0 / mb,
              r.heldKb / 1024.0 / mb);
  DeleteFile(big);

  std::printf("\n%-22s %10s %9s %14s\n", "statements", "loaded", "seconds", "us/statement");
  for (int count : {10000, 100000, 1000000}) {
    const std::string name = WriteScript(count);
    const Result c = Load(name);
    std::printf("%-22d %10d %9.3f %14.3f\n", count, c.statements, c.seconds,
                c.seconds * 1e6 / count);
    DeleteFile(name);
  }
  return 0;
}
