// The database servers of the server tests; see DbServers.h.
#include "DbServers.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

// Gives the first path that can be executed, so the order of Paths is the order of preference. An
// empty string means none was found, which the Start methods take as not installed.
std::string FirstExisting(std::initializer_list<const char*> Paths) {
  for (const char* p : Paths)
    if (access(p, X_OK) == 0) return p;
  return "";
}

// Lines of Output that begin with one of Starts, or hold Inside.
int CountLines(const std::string& Output, std::initializer_list<const char*> Starts,
               const char* Inside) {
  int n = 0;
  size_t pos = 0;
  while (pos < Output.size()) {
    size_t end = Output.find('\n', pos);
    // A last line without a newline still counts: end becomes the size, and pos then lies past it
    // and ends the loop.
    if (end == std::string::npos) end = Output.size();
    std::string_view line(Output.data() + pos, end - pos);
    bool hit = Inside != nullptr && line.find(Inside) != std::string_view::npos;
    // substr clips to the line's length, so a line shorter than the prefix simply compares
    // unequal. A line that matches several patterns is still counted once.
    for (const char* s : Starts)
      if (line.substr(0, std::string_view(s).size()) == s) hit = true;
    if (hit) ++n;
    pos = end + 1;
  }
  return n;
}

// A client run with the errors it printed; a run that did not end in time counts as one
// more error, so that it cannot pass unseen.
TClientRun ClientRun(const TProgramRun& Run, int Errors) {
  if (!Run.TimedOut) return {Errors, Run.Output};
  return {Errors + 1, Run.Output + "\n(the client did not end in time and was killed)"};
}

// What a failed start leaves to read.
std::string Tail(const std::string& Text) {
  // Keeps the last 2000 bytes, where the reason for a failure usually stands: of 2500 bytes the
  // first 500 go.
  return Text.size() > 2000 ? Text.substr(Text.size() - 2000) : Text;
}

// ------------------------------------------------------------------------ PostgreSQL

class TPostgreSQL : public TDbServer {
 public:
  TPostgreSQL() : TDbServer("pg") {}
  // SIGINT asks PostgreSQL for a fast shutdown, which ends open sessions rather than waiting for
  // them. The server is stopped here, before the base class and its folder_ are destroyed.
  ~TPostgreSQL() override { server_.Stop(SIGINT); }

  bool Start() override {
    const std::string bin = "/usr/lib/postgresql/15/bin/";
    if (access((bin + "postgres").c_str(), X_OK) != 0 || FirstExisting({"/usr/bin/psql"}).empty()) {
      problem_ = "PostgreSQL 15 is not installed (scripts/setup.sh installs postgresql-15)";
      return false;
    }
    std::string data = folder_ / "data";
    TProgramOptions asService;
    // initdb refuses to run as root, hence the service user.
    asService.AsServiceUser = true;
    // "trust" lets Run connect as postgres without a password. UTF8 with the C locale makes
    // encoding and sort order independent of the machine's settings.
    TProgramRun init = RunProgram({bin + "initdb", "-D", data, "-A", "trust", "-U", "postgres",
                                   "-E", "UTF8", "--locale=C", "--no-sync"},
                                  "", asService);
    if (init.ExitCode != 0) {
      problem_ = "initdb failed: " + Tail(init.Output);
      return false;
    }
    // An empty listen_addresses turns TCP off, so servers running side by side do not compete for
    // a port; clients reach this one through the socket in folder_. The three settings turned off
    // give up crash recovery for speed, which suits data that lasts no longer than the test.
    server_.Start({bin + "postgres", "-D", data, "-k", folder_.Path(), "-c", "listen_addresses=",
                   "-c", "fsync=off", "-c", "full_page_writes=off", "-c", "synchronous_commit=off"},
                  folder_ / "server.log", SIGQUIT);
    // The socket's file name holds the port number, 5432 by default, even though no TCP port is
    // opened.
    return Answers("postgres", folder_ / ".s.PGSQL.5432", server_);
  }

  void CreateDatabase(const std::string& Db) override {
    // The double quotes keep the case of Db. Without them Shop would be created as shop, and psql
    // -d Shop would not find it.
    Run(OwnDatabase(), "CREATE DATABASE \"" + Db + "\";");
  }

  TClientRun Run(const std::string& Db, const std::string& Text) override {
    // -h is given a folder, which psql takes as the place of the socket. -X skips the user's
    // startup file; -q, -A and -t leave little beside the values in the output.
    TProgramRun run = RunProgram(
        {"psql", "-X", "-q", "-h", folder_.Path(), "-U", "postgres", "-d", Db, "-A", "-t"}, Text);
    // "ERROR:" is looked for anywhere in a line, since psql can print a location before it. A
    // failed statement alone does not stop psql or change its exit code here; a code above 1, such
    // as 2 for a lost connection, adds one error.
    return ClientRun(run,
                     CountLines(run.Output, {"FATAL:"}, "ERROR:") + (run.ExitCode > 1 ? 1 : 0));
  }

  std::string Wrap(const std::string& Expr) const override {
    // The cast comes before COALESCE because both arguments need one type: with a number, '~null~'
    // would be read as a number and fail.
    return "'<<' || COALESCE((" + Expr + ")::text, '~null~') || '>>'";
  }
  std::string OwnDatabase() const override { return "postgres"; }

 private:
  TServerProcess server_;
};

// ------------------------------------------------------------------------ MariaDB

class TMariaDB : public TDbServer {
 public:
  TMariaDB() : TDbServer("maria") {}
  ~TMariaDB() override { server_.Stop(); }

  bool Start() override {
    std::string mariadbd = FirstExisting({"/usr/sbin/mariadbd", "/usr/bin/mariadbd"});
    if (mariadbd.empty() || FirstExisting({"/usr/bin/mariadb-install-db"}).empty() ||
        FirstExisting({"/usr/bin/mariadb"}).empty()) {
      problem_ =
          "MariaDB is not installed (scripts/setup.sh installs mariadb-server and "
          "mariadb-client)";
      return false;
    }
    std::string data = folder_ / "data";
    TProgramOptions asService;
    asService.AsServiceUser = true;
    // The bootstrap server's temporary tables go to the scratch folder too: in the shared
    // temporary folder, bootstraps running side by side can clash over their names.
    TProgramRun init =
        RunProgram({"/usr/bin/mariadb-install-db", "--no-defaults", "--datadir=" + data,
                    "--tmpdir=" + folder_.Path(), "--auth-root-authentication-method=normal",
                    "--skip-test-db", "--skip-name-resolve"},
                   "", asService);
    if (init.ExitCode != 0) {
      problem_ = "mariadb-install-db failed: " + Tail(init.Output);
      return false;
    }
    socket_ = folder_ / "sock";
    // --log-error has to name server.log, because Answers quotes that file when the start fails.
    server_.Start({mariadbd, "--no-defaults", "--datadir=" + data, "--socket=" + socket_,
                   "--pid-file=" + (folder_ / "mariadbd.pid"), "--skip-networking",
                   "--tmpdir=" + folder_.Path(), "--innodb-buffer-pool-size=32M",
                   "--innodb-flush-log-at-trx-commit=0", "--skip-log-bin",
                   "--log-error=" + (folder_ / "server.log")},
                  folder_ / "stdout.log");
    return Answers("mariadbd", socket_, server_);
  }

  void CreateDatabase(const std::string& Db) override {
    Run(OwnDatabase(), "CREATE DATABASE `" + Db + "`;");
  }

  TClientRun Run(const std::string& Db, const std::string& Text) override {
    // --force goes on after a failed statement, so later ones still run and their errors are
    // counted too. -r turns off the escaping of batch mode, so newlines and backslashes in values
    // arrive as stored. -D sets what DATABASE() returns.
    TProgramRun run = RunProgram({"mariadb", "--no-defaults", "-S", socket_, "-u", "root",
                                  "--force", "-N", "-B", "-r", "-D", Db},
                                 Text);
    return ClientRun(run, CountLines(run.Output, {"ERROR "}, nullptr));
  }

  std::string Wrap(const std::string& Expr) const override {
    // CONCAT gives NULL as soon as one argument is NULL, so COALESCE must sit inside it or the
    // marks would be lost with the value.
    return "CONCAT('<<', COALESCE((" + Expr + "), '~null~'), '>>')";
  }
  std::string OwnDatabase() const override { return "mysql"; }

 private:
  std::string socket_;
  TServerProcess server_;
};

// ------------------------------------------------------------------------ Firebird

class TFirebird : public TDbServer {
 public:
  TFirebird() : TDbServer("fb") {}

  // There is no server process to start: isql-fb opens the database file itself through the
  // embedded engine, so finding the client is enough.
  bool Start() override {
    if (FirstExisting({"/usr/bin/isql-fb"}).empty()) {
      problem_ =
          "Firebird 3 is not installed (scripts/setup.sh installs firebird3.0-utils "
          "and firebird3.0-server)";
      return false;
    }
    return true;
  }

  void CreateDatabase(const std::string& Db) override {
    // The file does not exist yet, so isql gets no database argument and the script creates it.
    RunIsql("", "CREATE DATABASE '" + File(Db) + "' USER 'SYSDBA';");
  }
  void CreateDialect1Database(const std::string& Db) override {
    // The dialect must be set first, as a new database takes the one the client has at that
    // moment.
    RunIsql("", "SET SQL DIALECT 1;\nCREATE DATABASE '" + File(Db) + "' USER 'SYSDBA';");
  }

  TClientRun Run(const std::string& Db, const std::string& Text) override {
    return RunIsql(File(Db), Text);
  }

  std::string Wrap(const std::string& Expr) const override {
    return "'<<' || COALESCE(CAST((" + Expr + ") AS VARCHAR(2000)), '~null~') || '>>'";
  }
  // Firebird's SELECT needs a FROM, and RDB$DATABASE has exactly one row, so an expression
  // selected from it comes back once.
  std::string NoTable() const override { return " FROM RDB$DATABASE"; }

 private:
  std::string File(const std::string& Db) const { return folder_ / (Db + ".fdb"); }

  TClientRun RunIsql(const std::string& Database, const std::string& Text) {
    std::vector<std::string> argv = {"/usr/bin/isql-fb", "-q", "-user", "SYSDBA"};
    if (!Database.empty()) argv.push_back(Database);
    TProgramOptions options;
    // The embedded engine keeps its lock files here instead of the system's folder.
    options.Env = {"FIREBIRD_LOCK=" + (folder_ / "lock"), "FIREBIRD_TMP=" + folder_.Path()};
    TProgramRun run = RunProgram(argv, Text, options);
    return ClientRun(
        run, CountLines(run.Output, {"Statement failed", "Expected end of statement"}, nullptr));
  }
};

// ------------------------------------------------------------------------ SQLite

class TSQLite : public TDbServer {
 public:
  TSQLite() : TDbServer("sqlite") {}

  bool Start() override {
    if (FirstExisting({"/usr/bin/sqlite3"}).empty()) {
      problem_ = "sqlite3 is not installed (scripts/setup.sh installs it)";
      return false;
    }
    return true;
  }

  // sqlite3 makes the file when it first writes to it, so creating a database means removing what
  // an earlier one of that name left. A missing file is no error here.
  void CreateDatabase(const std::string& Db) override { unlink(File(Db).c_str()); }

  TClientRun Run(const std::string& Db, const std::string& Text) override {
    TProgramRun run = RunProgram({"/usr/bin/sqlite3", File(Db)}, Text);
    return ClientRun(run,
                     CountLines(run.Output, {"Parse error", "Runtime error", "Error:"}, nullptr));
  }

  std::string Wrap(const std::string& Expr) const override {
    return "'<<' || COALESCE(CAST((" + Expr + ") AS TEXT), '~null~') || '>>'";
  }

 private:
  std::string File(const std::string& Db) const { return folder_ / (Db + ".db"); }
};

}  // namespace

// Collects what Wrap marked and skips prompts, headings and blanks around it: "<<1>> x <<~null~>>"
// gives "1" and "~null~". A value may span lines or be empty, but one that holds ">>" ends there.
// An opening mark without its end stops the search.
std::vector<std::string> MarkedValues(const std::string& Output) {
  std::vector<std::string> out;
  size_t pos = 0;
  while ((pos = Output.find("<<", pos)) != std::string::npos) {
    size_t end = Output.find(">>", pos + 2);
    if (end == std::string::npos) break;
    out.push_back(Output.substr(pos + 2, end - pos - 2));
    pos = end + 2;
  }
  return out;
}

// Waits in two steps, since the socket can exist before the server accepts queries. A failure
// leaves the end of server.log in problem_, so Start must have the server write its log there
// before calling this.
bool TDbServer::Answers(const std::string& Program, const std::string& Socket,
                        TServerProcess& Server) {
  const std::string log = folder_ / "server.log";
  if (!WaitForPath(Socket, Server, 60)) {
    problem_ = Program + " did not start: " + Tail(ReadWholeFile(log));
    return false;
  }
  for (int i = 0; i < 200; ++i) {
    // Comparing with the marked value means that a client's error text cannot pass for an answer.
    // Up to 200 tries with pauses of 50 ms make 10 seconds, plus the time of the client runs.
    if (Query(OwnDatabase(), "SELECT " + Wrap("'up'")) == std::vector<std::string>{"up"})
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  problem_ = Program + " does not answer: " + Tail(ReadWholeFile(log));
  return false;
}

// Drops the error count of Run: a statement that fails merely adds no values. Where errors matter,
// call Run and look at its result.
std::vector<std::string> TDbServer::Query(const std::string& Db, const std::string& Sql) {
  return MarkedValues(Run(Db, Sql).Output);
}

std::unique_ptr<TDbServer> MakePostgreSQL() {
  return std::make_unique<TPostgreSQL>();
}
std::unique_ptr<TDbServer> MakeMariaDB() {
  return std::make_unique<TMariaDB>();
}
std::unique_ptr<TDbServer> MakeFirebird() {
  return std::make_unique<TFirebird>();
}
std::unique_ptr<TDbServer> MakeSQLite() {
  return std::make_unique<TSQLite>();
}
