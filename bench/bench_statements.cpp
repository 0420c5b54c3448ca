// Adding statements to an executor's list: time per statement must not grow with the list.
#include <chrono>
#include <cstdio>
#include <string>

#include "exec/qvrCustomSQLExec.h"

namespace {

double AddSeconds(int count, const std::string& text) {
  TCustomSQLExec exec(nullptr);
  // The clock starts after the executor is built and is read before it is destroyed, so the time
  // covers the AddStatement calls alone.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i)
    exec.AddStatement(text, skInsert, "CUSTOMER", otTable, saInsert, "", "");
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count();
}

}  // namespace

int main() {
  const std::string text =
      "INSERT INTO CUSTOMER (ID, NAME, CITY) VALUES (1, 'O''Neil; Ltd', 'Dublin')";
  std::printf("%-28s %12s %14s\n", "AddStatement", "seconds", "ns/statement");
  // Each count is ten times the last: constant-time adding keeps ns/statement roughly level, while
  // a scan of the list on every add would raise it about tenfold per row.
  for (int count : {10000, 100000, 1000000}) {
    const double seconds = AddSeconds(count, text);
    std::printf("%-28d %12.4f %14.1f\n", count, seconds, seconds * 1e9 / count);
  }
  return 0;
}
