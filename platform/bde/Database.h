// The database component on SQLite. It resolves its alias through the alias file, opens the
// SQLite file on connect and runs transactions as BEGIN/COMMIT/ROLLBACK. Queries find it
// through its DatabaseName: every live TDatabase is listed in one process-wide session, like
// the original engine's default session. Single-threaded, as the whole program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Component.h"

struct sqlite3;
class TQuery;

// The isolation levels the component accepts. SQLite runs every transaction serializable;
// the setting is kept for the form's sake and has no effect (dirty read included).
enum class TTransIsolation : std::uint8_t { tiDirtyRead, tiReadCommitted, tiRepeatableRead };

class TDatabase : public TComponent {
 public:
  explicit TDatabase(TComponent* AOwner);
  ~TDatabase() override;
  std::string ClassName() const override { return "TDatabase"; }

  std::string AliasName;     // the alias that names the database file
  std::string DatabaseName;  // the name by which queries refer to this component
  std::string SessionName;   // kept; there is one session
  TTransIsolation TransIsolation = TTransIsolation::tiReadCommitted;

  bool Connected() const { return handle_ != nullptr; }
  // Connecting resolves the alias and opens the file (EDatabaseError on any failure, the
  // component then stays closed); disconnecting closes the queries on it first.
  void SetConnected(bool Value);
  void Open() { SetConnected(true); }
  void Close() { SetConnected(false); }

  void StartTransaction();
  void Commit();
  void Rollback();
  // From SQLite's autocommit state, so a script's own BEGIN or COMMIT shows here.
  bool InTransaction() const;

  // The open SQLite connection, or null.
  sqlite3* Handle() const { return handle_; }
  // The file opened by the last connect.
  const std::string& FileName() const { return fileName_; }

  // The live database component of that DatabaseName (ignoring case), or null.
  static TDatabase* FindDatabase(std::string_view Name);
  // Changes whenever a database component joins or leaves the session, so a lookup by
  // name can be kept until then.
  static std::uint64_t SessionVersion();

  // Queries holding a statement on this connection register, so that disconnecting can
  // close them first.
  void AttachQuery(TQuery* Query);
  void DetachQuery(TQuery* Query);

 private:
  void Connect();
  void Disconnect();
  void Execute(const char* sql);

  sqlite3* handle_ = nullptr;
  std::string fileName_;
  std::vector<TQuery*> queries_;
};
