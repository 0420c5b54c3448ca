// The database servers of the server tests, each reached through its own command-line
// client: PostgreSQL and MariaDB as server processes in a scratch folder, Firebird as an
// embedded database file, SQLite as a database file. A client run takes a script text on
// standard input, goes on after an error (as the clients do by default) and counts the
// errors it printed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ServerProcess.h"

struct TClientRun {
  int Errors = 0;      // error reports in the client's output
  std::string Output;  // what the client printed
  bool Failed() const { return Errors > 0; }
};

class TDbServer {
 public:
  explicit TDbServer(const std::string& Tag) : folder_(Tag) {}
  virtual ~TDbServer() = default;

  // Starts the server (where there is one); false with the reason in Problem.
  virtual bool Start() = 0;
  // Makes a new, empty database named Db.
  virtual void CreateDatabase(const std::string& Db) = 0;
  // The same in SQL dialect 1, where a server has dialects (Firebird).
  virtual void CreateDialect1Database(const std::string& Db) { CreateDatabase(Db); }
  // Runs Text through the client against Db.
  virtual TClientRun Run(const std::string& Db, const std::string& Text) = 0;
  // Runs Sql and returns, per row, the text that the query put between the markers "<<"
  // and ">>" (build them with Wrap).
  std::vector<std::string> Query(const std::string& Db, const std::string& Sql);
  // An SQL expression that puts the text expression Expr between the markers.
  virtual std::string Wrap(const std::string& Expr) const = 0;
  // What completes a SELECT of expressions without a table (" FROM RDB$DATABASE" for
  // Firebird).
  virtual std::string NoTable() const { return ""; }
  // The database that the server has of its own, for statements on the server as a whole
  // (roles); empty where the server has none.
  virtual std::string OwnDatabase() const { return ""; }

  const std::string& Problem() const { return problem_; }

 protected:
  // Waits for the server's socket and then for an answer to a query, with the reason in
  // Problem when none comes.
  bool Answers(const std::string& Program, const std::string& Socket, TServerProcess& Server);

  std::string problem_;
  TScratchFolder folder_;
};

// The marked values of a client's output, in order.
std::vector<std::string> MarkedValues(const std::string& Output);

std::unique_ptr<TDbServer> MakePostgreSQL();
std::unique_ptr<TDbServer> MakeMariaDB();
std::unique_ptr<TDbServer> MakeFirebird();
std::unique_ptr<TDbServer> MakeSQLite();
