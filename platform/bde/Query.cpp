// The query component on SQLite.
#include "platform/bde/Query.h"

#include <sqlite3.h>

#include <unordered_map>
#include <vector>

#include "platform/bde/Database.h"
#include "platform/bde/ParamScanner.h"
#include "platform/bde/SqliteError.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace {

// Skips blanks, "--" line comments and "/* */" comments; the position of the next byte.
std::size_t SkipBlanksAndComments(std::string_view s, std::size_t i) {
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // Semicolons and control bytes count as blanks too, so extra ";" after a statement are no
    // leftover text.
    if (c <= 0x20 || c == ';') {
      ++i;
    } else if (s.compare(i, 2, "--") == 0) {
      std::size_t eol = s.find('\n', i);
      i = eol == std::string_view::npos ? s.size() : eol + 1;
    } else if (s.compare(i, 2, "/*") == 0) {
      std::size_t end = s.find("*/", i + 2);
      i = end == std::string_view::npos ? s.size() : end + 2;
    } else {
      break;
    }
  }
  return i;
}

// True when Text is the list's text: every line followed by a line break. Compares in place,
// so an unchanged list costs no copy.
bool ListTextIs(const TStringList& List, std::string_view Text) {
  std::size_t pos = 0;  // where the next line must start
  const int count = List.Count();
  for (int i = 0; i < count; ++i) {
    const std::string& line = List.Strings(i);
    // The length test comes first: it keeps pos within Text, so the subtraction cannot wrap and
    // both compares start in range.
    if (Text.size() - pos < line.size() + sLineBreak.size()) return false;
    if (Text.compare(pos, line.size(), line) != 0) return false;
    pos += line.size();
    if (Text.compare(pos, sLineBreak.size(), sLineBreak) != 0) return false;
    pos += sLineBreak.size();
  }
  // Text beyond the last line means a difference; an empty list matches only an empty text.
  return pos == Text.size();
}

// Looks for parts of the declared type, and the first match wins: BIGINT gives ftInteger,
// VARCHAR(20) ftString, NUMERIC(10,2) ftFloat, and an unmatched DATE ftString. SQLite gives no
// declared type for an expression such as count(*), which leaves ftUnknown.
TFieldType TypeOfDecl(const char* decl) {
  if (decl == nullptr) return TFieldType::ftUnknown;
  std::string d = UpperCase(decl);
  if (d.find("INT") != std::string::npos) return TFieldType::ftInteger;
  if (d.find("CHAR") != std::string::npos || d.find("TEXT") != std::string::npos)
    return TFieldType::ftString;
  if (d.find("CLOB") != std::string::npos) return TFieldType::ftMemo;
  if (d.find("BLOB") != std::string::npos) return TFieldType::ftBlob;
  if (d.find("REAL") != std::string::npos || d.find("FLOA") != std::string::npos ||
      d.find("DOUB") != std::string::npos || d.find("NUM") != std::string::npos ||
      d.find("DEC") != std::string::npos)
    return TFieldType::ftFloat;
  return TFieldType::ftString;
}

// Goes by the storage class of this row's value, not by the column's declared type, since SQLite
// lets the two differ. NULL takes the default branch and returns the value as constructed.
TFieldValue ColumnValue(sqlite3_stmt* stmt, int col) {
  TFieldValue v;
  switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER:
      v.SetInt(sqlite3_column_int64(stmt, col));
      break;
    case SQLITE_FLOAT:
      v.SetFloat(sqlite3_column_double(stmt, col));
      break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      // SQLite returns a null pointer for a zero-length blob, so null here still means an empty
      // value and is stored as empty bytes. The pointer lasts only until the next step or reset,
      // hence the copy.
      const void* p = sqlite3_column_blob(stmt, col);
      int len = sqlite3_column_bytes(stmt, col);
      v.SetBytes(p == nullptr
                     ? std::string()
                     : std::string(static_cast<const char*>(p), static_cast<std::size_t>(len)));
      break;
    }
    default:
      break;
  }
  return v;
}

}  // namespace

TQuery::TQuery(TComponent* AOwner)
    : TDataSet(AOwner),
      sql_(std::make_unique<TStringList>()),
      params_(std::make_unique<TParams>()) {}

// Finalize also takes the query off the database's list, which would otherwise keep a pointer to a
// destroyed object.
TQuery::~TQuery() {
  Finalize();
}

void TQuery::SetParamCheck(bool Value) {
  // The sync must run before the flag changes, because SyncParams does nothing once the check is
  // off.
  if (paramCheck_ && !Value) SyncParams();
  paramCheck_ = Value;
}

// Compares the list with the cached text on each call, so edits to the list need no notification.
// The result refers to text_ itself and changes with the next rebuild.
const std::string& TQuery::CurrentText() const {
  if (ListTextIs(*sql_, text_)) return text_;
  text_.clear();
  const int count = sql_->Count();
  for (int i = 0; i < count; ++i) {
    text_ += sql_->Strings(i);
    text_ += sLineBreak;
  }
  ++textVersion_;
  return text_;
}

void TQuery::SyncParams() const {
  if (!paramCheck_) return;
  const std::string& text = CurrentText();
  // Equal versions settle the common case cheaply; the text compare also catches a text that was
  // changed and then restored. The count notices entries added or removed by hand, and its start
  // value of -1 forces the first build.
  if ((paramVersion_ == textVersion_ || text == paramText_) && params_->Count() == paramBuilt_) {
    paramVersion_ = textVersion_;
    return;
  }
  std::vector<std::string> names = ScanParamNames(text);
  // The list object stays the same, so a caller's pointer to it stays valid; the values of
  // parameters that keep their name move through a copy.
  TParams old;
  for (int i = 0; i < params_->Count(); ++i) {
    const TParam* p = params_->Items(i);
    old.CreateParam(p->DataType, p->Name)->AssignValue(*p);
  }
  params_->Clear();
  for (std::string& name : names) {
    // A marker used twice gets two entries, and both take over the old value of that name. The
    // entries are new objects, so a TParam pointer obtained before a rebuild must be fetched
    // again.
    TParam* p = params_->CreateParam(TFieldType::ftUnknown, std::move(name));
    if (const TParam* kept = old.FindParam(p->Name)) p->AssignValue(*kept);
  }
  paramText_ = text;
  paramVersion_ = textVersion_;
  paramBuilt_ = params_->Count();
}

TParams* TQuery::Params() const {
  SyncParams();
  return params_.get();
}

TParam* TQuery::ParamByName(std::string_view Name) const {
  return Params()->ParamByName(Name);
}

TDatabase* TQuery::FindDatabase() const {
  // The session version comes first: while it stands, the found database is alive.
  TDatabase* db = foundDb_;
  // The tests run left to right, so db is dereferenced only after the session version has shown it
  // is still alive. A failed lookup leaves null and is therefore repeated on the next call.
  if (db == nullptr || foundSession_ != TDatabase::SessionVersion() || foundName_ != DatabaseName ||
      db->DatabaseName != foundDbName_) {
    db = TDatabase::FindDatabase(DatabaseName);
    foundDb_ = db;
    foundName_ = DatabaseName;
    foundDbName_ = db != nullptr ? db->DatabaseName : std::string();
    foundSession_ = TDatabase::SessionVersion();
  }
  if (db == nullptr) throw EDatabaseError("Database not found: " + DatabaseName);
  // Checked on every call, cached or not, because connecting and disconnecting do not change the
  // session version.
  if (!db->Connected()) throw EDatabaseError("Database " + DatabaseName + " is not connected");
  return db;
}

void TQuery::Prepare() {
  SyncParams();
  const std::string& text = CurrentText();
  TDatabase* db = FindDatabase();
  // The compiled statement is reused only on the same database and for the same text; a text
  // changed and then restored still matches through the compare.
  if (stmt_ != nullptr && db == database_ && (stmtVersion_ == textVersion_ || text == stmtText_)) {
    stmtVersion_ = textVersion_;
    return;
  }
  Finalize();
  sqlite3* h = db->Handle();
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  // The length includes the terminating zero, which spares SQLite a copy of the text.
  int rc = sqlite3_prepare_v2(h, text.c_str(), static_cast<int>(text.size()) + 1, &stmt, &tail);
  if (rc != SQLITE_OK) RaiseSqliteError(h, rc);
  // SQLite reports success without a statement when the text is empty or holds only comments.
  if (stmt == nullptr) throw EDatabaseError("No SQL statement available");
  // For "SELECT 1;" plus CR LF the tail is at 9 and skipping reaches the size, 11, so the text
  // passes. For "SELECT 1; SELECT 2" plus CR LF skipping stops at 10 of 20, and the text is
  // refused.
  std::size_t rest = tail == nullptr ? text.size() : static_cast<std::size_t>(tail - text.c_str());
  if (SkipBlanksAndComments(text, rest) < text.size()) {
    sqlite3_finalize(stmt);
    throw EDatabaseError("Only one statement can be executed at a time; text follows it: " +
                         Copy(text, static_cast<int>(rest) + 1, 60));
  }
  // The members are set only after every check has passed, so a refused text leaves the query
  // unprepared and unregistered.
  stmt_ = stmt;
  stmtText_ = text;
  stmtVersion_ = textVersion_;
  stmtFresh_ = true;
  database_ = db;
  db->AttachQuery(this);
}

void TQuery::UnPrepare() {
  SetActive(false);
  Finalize();
}

// May be called repeatedly. A query is registered with its database exactly while it holds a
// statement, so the two are given up together.
void TQuery::Finalize() {
  cursorOpen_ = false;
  if (stmt_ == nullptr) return;
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  stmtFresh_ = false;
  stmtText_.clear();
  if (database_ != nullptr) database_->DetachQuery(this);
  database_ = nullptr;
}

// TDatabase::Disconnect repeats this call until its list is empty, so it has to end in Finalize,
// which detaches the query.
void TQuery::DatabaseClosed() {
  SetActive(false);
  Finalize();
}

void TQuery::BindParams() {
  // A statement compiled just now has neither run nor been bound.
  if (!stmtFresh_) {
    // SQLite refuses to bind to a statement in mid-run, so the reset comes first. A reset keeps
    // old bindings, so they are cleared separately.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  stmtFresh_ = false;
  const int count = sqlite3_bind_parameter_count(stmt_);
  if (count == 0) return;
  // The first parameter of each name is the one bound; one map keeps it linear.
  std::unordered_map<std::string_view, const TParam*> byName;
  // The list is read as it stands, without a sync: Prepare has done that for ExecSQL and
  // InternalOpen, while InternalFirst goes on with the statement already compiled.
  const TParams* params = params_.get();
  for (int i = 0; i < params->Count(); ++i)
    byName.try_emplace(params->Items(i)->Name, params->Items(i));
  sqlite3* h = database_->Handle();
  // SQLite numbers parameters from 1 and gives a repeated name one number: "a = :x OR b = :x" has
  // two list entries but a single index to bind.
  for (int idx = 1; idx <= count; ++idx) {
    // Every parameter SQLite sees needs a value from the list: one left unbound would
    // silently store NULL. The list holds the ":name" markers, so only those can match;
    // "@x", "$x" and "?" are named as SQLite reads them.
    const char* name = sqlite3_bind_parameter_name(stmt_, idx);
    const auto it =
        name != nullptr && name[0] == ':' ? byName.find(std::string_view(name + 1)) : byName.end();
    if (it == byName.end() || !it->second->Bound()) {
      const std::string shown = name == nullptr  ? "?" + IntToStr(idx)
                                : name[0] == ':' ? std::string(name + 1)
                                                 : std::string(name);
      throw EDatabaseError("No value for parameter '" + shown + "'");
    }
    const TParam& p = *it->second;
    const TFieldValue& v = p.Value();
    int rc = SQLITE_OK;
    if (v.IsNull()) {
      rc = sqlite3_bind_null(stmt_, idx);
    } else if (p.DataType == TFieldType::ftBlob) {
      // DataType decides here, ahead of the kind of value held, so the bytes are stored as a BLOB.
      // The local string ends with this branch, so SQLite must take its own copy
      // (SQLITE_TRANSIENT).
      const std::string bytes = v.AsString();
      // An empty blob is a value: zeroblob(0) binds it as such, never as NULL.
      rc = bytes.empty()
               ? sqlite3_bind_zeroblob(stmt_, idx, 0)
               : sqlite3_bind_blob64(stmt_, idx, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    } else if (v.HoldsInt()) {
      rc = sqlite3_bind_int64(stmt_, idx, v.Int());
    } else if (v.HoldsFloat()) {
      rc = sqlite3_bind_double(stmt_, idx, v.Float());
    } else {
      const std::string& bytes = v.Bytes();
      rc = sqlite3_bind_text64(stmt_, idx, bytes.data(), bytes.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
    }
    if (rc != SQLITE_OK) RaiseSqliteError(h, rc);
  }
}

bool TQuery::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  sqlite3* h = database_->Handle();
  // The message is copied before the reset, since SQLite may overwrite its buffer on a later call.
  std::string msg = sqlite3_errmsg(h);
  sqlite3_reset(stmt_);
  throw EDatabaseError(msg);
}

void TQuery::ExecSQL() {
  // An open cursor uses the same statement, so it is closed before the statement is run again.
  SetActive(false);
  Prepare();
  BindParams();
  while (Step()) {
  }
  // The count belongs to the connection, so it is read before another statement can replace it.
  rowsAffected_ = sqlite3_changes(database_->Handle());
  // Resetting releases the statement's locks; the compiled form stays for a rerun.
  sqlite3_reset(stmt_);
}

// Makes one field per column, in column order; LoadRow relies on this when it uses one index for
// both.
void TQuery::CreateFields() {
  Fields()->Clear();
  const int n = sqlite3_column_count(stmt_);
  for (int col = 0; col < n; ++col) {
    const char* name = sqlite3_column_name(stmt_, col);
    TFieldType type = TypeOfDecl(sqlite3_column_decltype(stmt_, col));
    std::string fieldName = name != nullptr ? name : "";
    if (type == TFieldType::ftBlob)
      Fields()->Add(std::make_unique<TBlobField>(std::move(fieldName), type));
    else
      Fields()->Add(std::make_unique<TField>(std::move(fieldName), type));
  }
}

void TQuery::LoadRow() {
  const int n = Fields()->Count();
  for (int col = 0; col < n; ++col) Fields()->Fields(col)->SetValue(ColumnValue(stmt_, col));
}

void TQuery::InternalOpen() {
  Prepare();
  // Tested before the first step, so opening a plain INSERT raises without having changed
  // anything.
  if (sqlite3_column_count(stmt_) == 0)
    throw EDatabaseError("The statement returns no result set; use ExecSQL");
  BindParams();
  CreateFields();
  bool row = Step();
  if (row) LoadRow();
  // Set only after binding and the first step have succeeded, so an exception there leaves the
  // cursor closed. The first row is already loaded by now; an empty result starts with both Bof
  // and Eof true.
  cursorOpen_ = true;
  SetBof(true);
  SetEof(!row);
}

void TQuery::InternalClose() {
  cursorOpen_ = false;
  // The reset ends the read but keeps the compiled statement, so reopening with the same text
  // needs no new compile.
  if (stmt_ != nullptr) sqlite3_reset(stmt_);
  Fields()->Clear();
}

bool TQuery::InternalFirst() {
  // BindParams resets the statement, which is what restarts it, and it binds the parameter values
  // as they are now, so the rows may differ from the first run.
  BindParams();
  if (!Step()) return false;
  LoadRow();
  return true;
}

bool TQuery::InternalNext() {
  // After the end has been reached, another step would start the query over, so the caller must
  // stop at the first false. The fields then still hold the last row.
  if (!Step()) return false;
  LoadRow();
  return true;
}
