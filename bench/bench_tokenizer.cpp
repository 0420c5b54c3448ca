// Tokenizing a 20 MB Local SQL script with the Local SQL parser's scanner, in memory.
// Target: 200 MB/s or more on one core.
#include <chrono>
#include <cstdio>
#include <string>

#include "parser/qvrLocalSQLParser.h"

namespace {

// A script of mixed statements: words, names, numbers, literals, comments, line ends.
std::string MakeScript(size_t bytes) {
  std::string s;
  // The loop stops at the first statement that reaches the target, so the text overshoots by less
  // than one statement; the extra 256 bytes hold that without a reallocation.
  s.reserve(bytes + 256);
  for (int i = 0; s.size() < bytes; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 4) {
      case 0:
        s += "INSERT INTO CUSTOMER (ID, NAME, CITY, BALANCE) VALUES (" + n +
             ", 'O''Neil; Ltd', 'Dublin', 1234.50);\r\n";
        break;
      case 1:
        // The line comment runs to the line end, so the semicolon goes on the next line; on the
        // same line it would be part of the comment and not end the statement.
        s += "update customer set balance = balance + " + n + " where id = " + n +
             " -- adjust\r\n;\r\n";
        break;
      case 2:
        s += "/* remove the old row */ DELETE FROM orders WHERE order_no <= " + n + ";\r\n";
        break;
      default:
        s += "select c.name, sum(o.total) from customer c join orders o on o.cust = c.id "
             "group by c.name having sum(o.total) >= 100;\r\n";
        break;
    }
  }
  return s;
}

}  // namespace

int main() {
  const std::string script = MakeScript(20u << 20);
  auto parser = TCustomParser::Create<TLocalSQLParser>();
  parser->ProgressEnabled = false;
  // Larger than a real run, so the first run replaces it.
  double best = 1e9;
  long tokens = 0;
  for (int run = 0; run < 3; ++run) {
    // The previous run left the parser at the end of the text, so the source is set again, before
    // the clock starts.
    parser->SetSource(script);
    tokens = 0;
    const auto start = std::chrono::steady_clock::now();
    // The end is known only after a read, so the count includes the final token, whose code is 0.
    do {
      parser->NextToken();
      ++tokens;
    } while (parser->Token != 0);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (elapsed.count() < best) best = elapsed.count();
  }
  const double mb = static_cast<double>(script.size()) / (1 << 20);
  std::printf("%-28s %10s %10s %10s %12s\n", "tokenize", "MB", "tokens", "seconds", "MB/s");
  std::printf("%-28s %10.1f %10ld %10.3f %12.1f\n", "Local SQL script", mb, tokens, best,
              mb / best);
  return 0;
}
