// The MySQL table options text run by a real MariaDB server: a table created with it holds
// every string option byte for byte. The server is a private one in a temporary folder,
// reached through its socket only; the test is skipped where no server is installed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "core/qvrDBOptions.h"

namespace {

bool HasCommand(const std::string& Name) {
  return std::system(("command -v " + Name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command and gives its standard output.
std::string Output(const std::string& Command) {
  std::string out;
  FILE* pipe = popen(Command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

std::string Hex(const std::string& Bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : Bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

class MariaDBServer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasCommand("mariadbd") || !HasCommand("mariadb-install-db") || !HasCommand("mariadb"))
      GTEST_SKIP() << "no MariaDB server installed";
    char folderTemplate[] = "/tmp/qvr_mariadb_XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    folder_ = folderTemplate;
    const std::string user = geteuid() == 0 ? " --user=root" : "";
    ASSERT_EQ(std::system(("mariadb-install-db --no-defaults --datadir='" + folder_ +
                           "/data' --auth-root-authentication-method=normal --skip-test-db" + user +
                           " >'" + folder_ + "/install.log' 2>&1")
                              .c_str()),
              0);
    server_ = fork();
    ASSERT_GE(server_, 0);
    if (server_ == 0) {
      // The server's own messages go to its log, not into the test's output.
      if (FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
      const std::string datadir = "--datadir=" + folder_ + "/data";
      const std::string socket = "--socket=" + Socket();
      const std::string pid = "--pid-file=" + folder_ + "/server.pid";
      const std::string log = "--log-error=" + folder_ + "/server.log";
      if (geteuid() == 0)
        execlp("mariadbd", "mariadbd", "--no-defaults", datadir.c_str(), socket.c_str(),
               pid.c_str(), log.c_str(), "--skip-networking", "--user=root",
               static_cast<char*>(nullptr));
      else
        execlp("mariadbd", "mariadbd", "--no-defaults", datadir.c_str(), socket.c_str(),
               pid.c_str(), log.c_str(), "--skip-networking", static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 300 && Query("select 1") != "1\n"; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(Query("select 1"), "1\n") << "the server did not start";
  }

  void TearDown() override {
    if (server_ > 0) {
      kill(server_, SIGTERM);
      int status = 0;
      waitpid(server_, &status, 0);
    }
    if (!folder_.empty()) std::system(("rm -rf '" + folder_ + "'").c_str());
  }

  std::string Socket() const { return folder_ + "/s.sock"; }

  // Runs SQL (from a file, so no shell quoting touches it) and gives the rows as text.
  std::string Query(const std::string& SQL) {
    const std::string file = folder_ + "/query.sql";
    std::ofstream(file, std::ios::binary) << SQL;
    return Output("mariadb --no-defaults -uroot -N -B -S '" + Socket() + "' <'" + file + "' 2>&1");
  }

  std::string folder_;
  pid_t server_ = -1;
};

}  // namespace

TEST_F(MariaDBServer, TableOptionLiteralsKeepEveryByte) {
  struct Case {
    const char* what;
    std::string comment;
  } cases[] = {
      {"a quote", "it's"},
      {"quotes at both ends and doubled", "'it''s'"},
      {"a trailing backslash", "C:\\data\\"},
      {"a backslash before a quote", "a\\'b"},
      {"escape letters stay letters", "\\n\\t\\0\\%\\_"},
      {"double quotes and a line break", "say \"hi\"\nbye"},
  };
  ASSERT_EQ(Query("create database d"), "");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMySQLTableOptions options;
    options.Engine = "InnoDB";
    options.Comment = c.comment;
    const std::string table = "t" + std::to_string(++n);
    ASSERT_EQ(Query("create table d." + table + " (id int)" + MySQLTableOptions(options)), "");
    EXPECT_EQ(Query("select hex(table_comment) from information_schema.tables where "
                    "table_schema = 'd' and table_name = '" +
                    table + "'"),
              Hex(c.comment) + "\n");
  }
}
