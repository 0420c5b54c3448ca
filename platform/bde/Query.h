// The query component on SQLite. With ParamCheck on, the parameter list follows the SQL
// text (rebuilt from its ":name" markers whenever the text has changed, keeping the values
// of parameters that keep their name); with it off the list is left alone. The text goes to
// SQLite as written, and each parameter is bound by its name; a parameter SQLite does not
// see is not bound, and of several with one name the first is bound. A parameter SQLite
// sees that the list does not supply (absent, or never given a value) is refused with
// EDatabaseError "No value for parameter 'NAME'", never bound NULL. ExecSQL runs exactly
// one statement; Open reads the rows forward.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/data/DataSet.h"
#include "platform/data/Params.h"

struct sqlite3_stmt;
class TDatabase;
class TStringList;

class TQuery : public TDataSet {
 public:
  explicit TQuery(TComponent* AOwner);
  ~TQuery() override;
  std::string ClassName() const override { return "TQuery"; }

  std::string DatabaseName;  // the DatabaseName of the TDatabase to run on
  bool UniDirectional = false;

  TStringList* SQL() const { return sql_.get(); }
  bool ParamCheck() const { return paramCheck_; }
  // Switching the check off first brings the list up to date with the text.
  void SetParamCheck(bool Value);
  // The same list object for the query's whole life; its entries follow the text.
  TParams* Params() const;
  // Raises EDatabaseError when there is no such parameter.
  TParam* ParamByName(std::string_view Name) const;

  // Compiles the text; EDatabaseError for a closed or unknown database, a refused text or
  // text left over after the first statement.
  void Prepare();
  bool Prepared() const { return stmt_ != nullptr; }
  void UnPrepare();
  // Prepares, binds and runs the statement to its end; rows it returns are skipped.
  void ExecSQL();
  // The number of rows the last ExecSQL changed.
  int RowsAffected() const { return rowsAffected_; }

  // Called by the database when it closes.
  void DatabaseClosed();

 protected:
  void InternalOpen() override;
  void InternalClose() override;
  bool IsCursorOpen() const override { return cursorOpen_; }
  // First runs the query again from its start; Next steps forward.
  bool InternalFirst() override;
  bool InternalNext() override;

 private:
  void SyncParams() const;
  // The SQL list's text (every line followed by CR LF), rebuilt only when the list differs
  // from the last build; textVersion_ counts the rebuilds that changed it.
  const std::string& CurrentText() const;
  TDatabase* FindDatabase() const;
  void BindParams();
  bool Step();  // true on a row
  void LoadRow();
  void CreateFields();
  void Finalize();

  std::unique_ptr<TStringList> sql_;
  mutable std::unique_ptr<TParams> params_;
  mutable std::string text_;  // the last text built from sql_
  mutable std::uint64_t textVersion_ = 0;
  mutable std::string paramText_;  // the text the list was built from
  mutable std::uint64_t paramVersion_ = 0;
  mutable int paramBuilt_ = -1;  // the parameter count right after that build
  bool paramCheck_ = true;
  sqlite3_stmt* stmt_ = nullptr;
  std::string stmtText_;  // the text stmt_ was compiled from
  std::uint64_t stmtVersion_ = 0;
  bool stmtFresh_ = false;         // compiled and neither run nor bound since
  TDatabase* database_ = nullptr;  // where stmt_ lives
  // The last database found by name, valid while both names and the session stay as they were.
  mutable TDatabase* foundDb_ = nullptr;
  mutable std::string foundName_;    // DatabaseName at that lookup
  mutable std::string foundDbName_;  // the found database's DatabaseName then
  mutable std::uint64_t foundSession_ = 0;
  bool cursorOpen_ = false;
  int rowsAffected_ = 0;
};
