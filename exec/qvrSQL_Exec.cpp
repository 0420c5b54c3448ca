// The execution loop and the per-kind statement operations of TSQLExec: transactions per
// server type, parameter binding with blob ranges from the blob file, log lines with masked
// passwords, progress, error counting and break-on-error.
#include "exec/qvrSQL_Exec.h"

#include "core/qvrDBEngine.h"
#include "core/qvrMsgMngr.h"
#include "core/qvrNameRules.h"
#include "parser/qvrParser.h"
#include "platform/data/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"

bool StopExecution = false;

namespace {

constexpr std::string_view kMask = "********";
constexpr std::size_t kBlobNameLength = 18;

// Index just past a literal that opens with the quote at i (a doubled quote stays inside);
// the text's end when it is not closed.
std::size_t SkipQuoted(std::string_view s, std::size_t i) {
  const char q = s[i];
  for (++i; i < s.size(); ++i) {
    if (s[i] != q) continue;
    if (i + 1 < s.size() && s[i + 1] == q) {
      ++i;
      continue;
    }
    return i + 1;
  }
  return s.size();
}

bool IsQuote(char c) {
  return c == '\'' || c == '"';
}

// Statements whose text may carry a password.
bool MayCarryPassword(TStatementKind Kind) {
  return Kind == skConnect || Kind == skCreateDb;
}

// Kinds that make a closed connection open before they run.
bool ConnectsOnDemand(TStatementKind Kind) {
  switch (Kind) {
    case skStatement:
    case skProcedure:
    case skTrigger:
    case skDescription:
    case skInsert:
    case skUpdate:
    case skDelete:
      return true;
    default:
      return false;
  }
}

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

}  // namespace

TBlobParamName ParseBlobParamName(std::string_view Name, std::uint64_t& Offset,
                                  std::uint64_t& Length) {
  Offset = 0;
  Length = 0;
  if (Name.size() != kBlobNameLength) return TBlobParamName::bpNone;
  if ((Name[0] != 'H' && Name[0] != 'h') || Name[9] != '_') return TBlobParamName::bpNone;
  if (!TryHexToUInt64(Name.substr(1, 8), Offset) || !TryHexToUInt64(Name.substr(10, 8), Length))
    return TBlobParamName::bpBadDigit;
  return TBlobParamName::bpRange;
}

std::string MaskPassword(std::string_view Text) {
  std::string out;
  out.reserve(Text.size());
  std::size_t i = 0;  // scan position
  const std::size_t n = Text.size();
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(Text[i]);
    if (IsQuote(static_cast<char>(c))) {
      const std::size_t end = SkipQuoted(Text, i);
      out.append(Text.substr(i, end - i));
      i = end;
      continue;
    }
    if (!IsAsciiWordChar(c)) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    std::size_t end = i;  // end of the word
    while (end < n && IsAsciiWordChar(static_cast<unsigned char>(Text[end]))) ++end;
    const std::string_view word = Text.substr(i, end - i);
    out.append(word);
    i = end;
    if (!SameText(word, "PASSWORD")) continue;
    while (i < n && static_cast<unsigned char>(Text[i]) <= 0x20) out.push_back(Text[i++]);
    // "PASSWORD = 'x'" hides its value as well as "PASSWORD 'x'".
    if (i < n && Text[i] == '=') {
      out.push_back(Text[i++]);
      while (i < n && static_cast<unsigned char>(Text[i]) <= 0x20) out.push_back(Text[i++]);
    }
    if (i >= n) break;
    if (IsQuote(Text[i])) {
      const char q = Text[i];
      i = SkipQuoted(Text, i);
      out.push_back(q);
      out.append(kMask);
      out.push_back(q);
      continue;
    }
    // An unquoted value: mask up to the next blank or terminator.
    std::size_t v = i;
    while (v<n&& static_cast<unsigned char>(Text[v])> 0x20 && Text[v] != ';') ++v;
    if (v > i) out.append(kMask);
    i = v;
  }
  return out;
}

// Releases what a run holds on every way out of it: the blob file with its buffer, the query
// and the current statement. Commit and disconnect stay with the normal end of the run.
class TSQLExec::TRunGuard {
 public:
  explicit TRunGuard(TSQLExec& exec) : exec_(exec) { exec_.Running_ = true; }
  ~TRunGuard() {
    exec_.ReleaseBlobFile();
    exec_.Query_.reset();
    exec_.CurrentStatement = nullptr;
    exec_.Running_ = false;
  }
  TRunGuard(const TRunGuard&) = delete;
  TRunGuard& operator=(const TRunGuard&) = delete;

 private:
  TSQLExec& exec_;
};

TSQLExec::TSQLExec(TComponent* AOwner) : TCustomSQLExec(AOwner) {}

TSQLExec::~TSQLExec() {
  Query_.reset();
  ReleaseBlobFile();
  SetQVRConnection(nullptr);
}

void TSQLExec::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomSQLExec::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent != nullptr && AComponent == QVRConnection_)
    QVRConnection_ = nullptr;
}

void TSQLExec::SetQVRConnection(TQVRCustomConnection* Value) {
  if (Value == QVRConnection_) return;
  if (QVRConnection_ != nullptr) QVRConnection_->RemoveFreeNotification(this);
  QVRConnection_ = Value;
  if (QVRConnection_ != nullptr) QVRConnection_->FreeNotification(this);
}

void TSQLExec::DoErrorMessage(const std::string& Text) {
  if (CurrentStatement != nullptr) CurrentStatement->SetErrorText(Text);
  TCustomSQLExec::DoErrorMessage(Text);
}

void TSQLExec::ReportNoConnection() {
  DoErrorMessage(ClassName() + "(" + Name() + "): Connection property not assigned.");
}

std::string TSQLExec::CurrentText() const {
  return CurrentStatement != nullptr ? CurrentStatement->Lines.Text() : std::string();
}

void TSQLExec::ReleaseBlobFile() {
  BlobBuffer_.reset();
  BlobStream_.reset();
}

void TSQLExec::Clear() {
  ClearOptions();
  CurrentStatement = nullptr;  // its statement goes with the list
  TCustomSQLExec::Clear();
}

void TSQLExec::DeleteStatement(int Index) {
  if (Index >= 0 && Index < StatementCount() && GetStatement(Index) == CurrentStatement)
    CurrentStatement = nullptr;
  TCustomSQLExec::DeleteStatement(Index);
}

void TSQLExec::ApplyOptionsToConnection() {
  TQVRCustomConnection* c = QVRConnection_;
  if (c == nullptr) return;
  c->AssignOptions(*this);
}

// ---- the run ----

bool TSQLExec::Execute() {
  if (Running_) return false;  // a handler asked for a second run inside this one
  ErrorCount = 0;
  CurrentStatement = nullptr;
  if (StatementCount() == 0) {
    DoLogNextLine("Update script is empty.");
    if (LoadFault.empty()) return true;
    // The load dropped the script from its first statement on.
    DoErrorMessage(LoadFault);
    return LogClosingLine();
  }
  if (QVRConnection_ == nullptr) {
    ReportNoConnection();
    return false;
  }
  bool result = true;
  TRunGuard guard(*this);
  ConnectionOptions()->Assign(QVRConnection_->ConnectionOptions());
  const bool wasConnected = QVRConnection_->GetConnected();
  Query_.reset(QVRConnection_->CreateQuery(this));

  DoLogNextLine("Updating target database...");
  DoProgressUpdate(0, StatementCount() - 1);
  // What the load dropped is an error of every run of the rest; break-on-error stops here.
  if (!LoadFault.empty()) {
    DoErrorMessage(LoadFault);
    result = false;
  }
  const int count = StatementCount();
  for (int i = 0; i < count; ++i) {
    if (!result && BreakOnError) {
      DoLogNextLine("< Break on Error! >");
      break;
    }
    if (StopExecution) {
      result = false;
      break;
    }
    DoBeforeStatementExecute(i);
    if (i >= StatementCount()) break;  // a handler emptied the list
    TStatement* st = GetStatement(i);
    if (st->Skip) {
      // A statement the loader found damaged is an error of the run; one that a caller
      // skips is not. The reason is read first: a log handler may delete the statement.
      const std::string damage = st->Damage();
      if (!damage.empty()) CurrentStatement = st;
      LogStatement("< Skipping statement >:", st, true);
      if (!damage.empty()) {
        DoErrorMessage(damage);
        result = false;
      }
    } else if (!ExecuteStatement(st))
      result = false;
    DoProgressUpdate(i, StatementCount() - 1);
    DoAfterStatementExecute(i);
    ProcessAppMessages();
  }

  ReleaseBlobFile();
  if (QVRConnection_ != nullptr && QVRConnection_->InTransaction()) CommitOrRollBack();
  if (QVRConnection_ != nullptr && !wasConnected) QVRConnection_->SetConnected(false);
  return LogClosingLine() && result;
}

bool TSQLExec::LogClosingLine() {
  if (ErrorCount == 0) {
    DoLogNextLine("< Script executed succesfully! >");
    return true;
  }
  DoLogNextLine("< Script executed: " + IntToStr(ErrorCount) + " errors... >");
  return false;
}

// The commit at the end of a run. When it fails (the database locked by a reader, say) the
// transaction is still open: its rows would go out with the next commit, even another
// script's, and the connection would keep its lock. It is rolled back before the failure
// passes on, so the connection is left with no transaction.
void TSQLExec::CommitOrRollBack() {
  try {
    QVRConnection_->Commit();
  } catch (...) {
    try {
      if (QVRConnection_->InTransaction()) QVRConnection_->Rollback();
    } catch (...) {
      // The commit's failure is the one that passes on.
    }
    throw;
  }
}

// Logs "<Prefix> caption", or in verbose form the prefix and the text. Skip lines put each
// text line behind "// "; run lines log the whole trimmed text at once.
void TSQLExec::LogStatement(const char* Prefix, TStatement* Statement, bool SkipForm) {
  const bool mask = MayCarryPassword(Statement->Kind);
  if (!GetVerboseLog()) {
    // The line is built in reused buffers; a handler that logs again gets its own.
    if (LogBusy_) {
      const std::string caption = Statement->GetCaption();
      DoLogNextLine(std::string(Prefix) + " " + (mask ? MaskPassword(caption) : caption));
      return;
    }
    Statement->GetCaption(Caption_);
    LogLine_.assign(Prefix);
    LogLine_ += ' ';
    if (mask)
      LogLine_ += MaskPassword(Caption_);
    else
      LogLine_ += Caption_;
    LogBusy_ = true;
    struct TBusy {
      bool& flag;
      ~TBusy() { flag = false; }
    } busy{LogBusy_};
    DoLogNextLine(LogLine_);
    return;
  }
  // Everything is read before the first line goes out: a handler may delete the statement.
  const std::string text(Statement->Lines.JoinedText());
  const int lines = Statement->Lines.Count();
  DoLogNextLine(Prefix);
  if (!SkipForm) {
    const std::string trimmed = Trim(text);
    DoLogNextLine(mask ? MaskPassword(trimmed) : trimmed);
    return;
  }
  // Masking the whole text first keeps a value that spans lines masked too.
  const std::string shown = mask ? MaskPassword(text) : text;
  std::size_t start = 0;
  for (int line = 0; line < lines; ++line) {
    std::size_t end = shown.find("\r\n", start);
    if (end == std::string::npos) end = shown.size();
    DoLogNextLine("// " + shown.substr(start, end - start));
    start = end + 2;
    if (start > shown.size()) break;
  }
}

bool TSQLExec::ExecuteStatement(TStatement* Statement) {
  if (Statement == nullptr) return false;
  CurrentStatement = Statement;
  if (QVRConnection_ == nullptr) {
    ReportNoConnection();
    return false;
  }
  // Read before any handler runs: a handler may delete the statement.
  const TStatementKind kind = Statement->Kind;
  if (!QVRConnection_->GetConnected() && ConnectsOnDemand(kind)) QVRConnection_->SetConnected(true);
  LogStatement("< Exec SQL >:", Statement, false);
  switch (kind) {
    case skConnect:
      return ExecConnect();
    case skReConnect:
      return ExecReconnect();
    case skCreateDb:
      return ExecCreateDatabase();
    case skSet:
      return ServerType == stOracle ? ExecDDL() : true;
    case skBlobFile:
      return ExecSetBlobFile();
    case skStatement:
    case skProcedure:
    case skTrigger:
    case skPackage:
      return ExecDDL();
    case skDescription:
      return ExecUpdateDescription();
    case skInsert:
    case skUpdate:
    case skDelete:
      return ExecDML();
    default:
      return true;  // logged only
  }
}

// ---- statements sent to the database ----

namespace {

// Statements SQLite honours or runs only with no transaction open: inside one it ignores
// PRAGMA foreign_keys and refuses VACUUM, ATTACH and DETACH.
constexpr std::string_view kOutsideTransactionWords[] = {"PRAGMA", "VACUUM", "ATTACH", "DETACH"};

// Bytes SQLite reads inside a word.
bool IsSqlWordChar(unsigned char c) {
  return IsBareNameChar(c) || c >= 0x80;
}

// The first word of Text after blanks, "--" line comments and "/* */" comments; empty when
// the text begins with something else.
std::string_view FirstWord(std::string_view Text) {
  std::size_t i = 0;  // scan position
  const std::size_t n = Text.size();
  while (i < n) {
    if (static_cast<unsigned char>(Text[i]) <= 0x20) {
      ++i;
    } else if (Text.compare(i, 2, "--") == 0) {
      const std::size_t eol = Text.find('\n', i);
      i = eol == std::string_view::npos ? n : eol + 1;
    } else if (Text.compare(i, 2, "/*") == 0) {
      const std::size_t end = Text.find("*/", i + 2);
      i = end == std::string_view::npos ? n : end + 2;
    } else {
      break;
    }
  }
  std::size_t end = i;  // end of the word
  while (end < n && IsSqlWordChar(static_cast<unsigned char>(Text[end]))) ++end;
  return Text.substr(i, end - i);
}

bool RunsOutsideTransaction(std::string_view Text) {
  const std::string_view word = FirstWord(Text);
  for (std::string_view w : kOutsideTransactionWords)
    if (SameText(word, w)) return true;
  return false;
}

}  // namespace

bool TSQLExec::ExecDDL() {
  TQVRCustomConnection* c = QVRConnection_;
  if (c == nullptr || !c->GetConnected()) {
    DoErrorMessage("Disconnected from database...");
    return false;
  }
  bool result = true;
  try {
    if (Query_ == nullptr) throw Exception("No query to run the statement.");
    if (CurrentStatement == nullptr) throw Exception("No statement to run.");
    const std::string text = CurrentStatement->Lines.Text();
    if (RunsOutsideTransaction(text)) {
      // It runs in autocommit; what the data statements before it did is committed first.
      if (c->InTransaction()) c->Commit();
    } else if (!c->InTransaction() && ServerType != stMSSQL && ServerType != stASE) {
      c->StartTransaction();
    }
    Query_->SetParamCheck(false);
    Query_->GetParams()->Clear();
    const bool oracleBlock = ServerType == stOracle && (CurrentStatement->Kind == skProcedure ||
                                                        CurrentStatement->Kind == skTrigger);
    if (oracleBlock)
      Query_->GetSQL()->Add(StringReplace(text, "\r\n", "\n") + "/");
    else
      Query_->GetSQL()->Add(text);
    Query_->ExecSQL();
    Query_->GetSQL()->Clear();
    if (c->InTransaction()) c->Commit();
  } catch (const Exception& e) {
    DoErrorMessage(e.Message());
    if (Query_) Query_->GetSQL()->Clear();
    result = false;
  }
  if (!result && c->InTransaction()) c->Rollback();
  if (Query_) {
    Query_->GetSQL()->Clear();
    Query_->SetParamCheck(true);
  }
  return result;
}

bool TSQLExec::ExecDML() {
  TQVRCustomConnection* c = QVRConnection_;
  bool result = true;
  try {
    if (c == nullptr) throw Exception("Disconnected from database...");
    if (Query_ == nullptr) throw Exception("No query to run the statement.");
    if (CurrentStatement == nullptr) throw Exception("No statement to run.");
    if (!c->InTransaction()) c->StartTransaction();
    Query_->SetParamCheck(true);
    Query_->GetParams()->Clear();
    Query_->GetSQL()->Add(CurrentStatement->Lines.Text());
    if (Query_->GetParams()->Count() > 0) SetParams();
    Query_->ExecSQL();
    Query_->GetSQL()->Clear();
  } catch (const Exception& e) {
    DoErrorMessage(e.Message());
    if (Query_) Query_->GetSQL()->Clear();
    result = false;
  }
  if (!result && c != nullptr && c->InTransaction()) c->Rollback();
  if (Query_) {
    Query_->GetSQL()->Clear();
    Query_->SetParamCheck(true);
  }
  return result;
}

bool TSQLExec::ExecDescription() {
  return ExecDDL();
}

bool TSQLExec::ExecUpdateDescription() {
  if (GetVerboseLog()) {
    DoLogNextLine("< Update Description >:");
    DoLogNextLine(CurrentText());
  } else {
    DoLogNextLine("<Update Description>");
  }
  return ExecDescription();
}

// ---- parameters ----

bool TSQLExec::SetParams() {
  bool result = true;
  if (Query_ == nullptr) return result;  // outside a run: nothing to bind
  TParams* params = Query_->GetParams();
  for (int i = 0; i < params->Count(); ++i) {
    TParam* param = params->Items(i);
    std::uint64_t offset = 0;  // byte offset into the blob file
    std::uint64_t length = 0;  // byte count
    const TBlobParamName form = BlobStream_ != nullptr
                                    ? ParseBlobParamName(param->Name, offset, length)
                                    : TBlobParamName::bpNone;
    if (form == TBlobParamName::bpNone) {
      GetParamValue(param);
      // Nothing gave it a value: the statement is refused rather than storing NULL.
      if (!param->Bound()) throw EDatabaseError("No value for parameter '" + param->Name + "'");
      continue;
    }
    if (form == TBlobParamName::bpBadDigit) {
      const std::string& name = param->Name;
      const std::string digits = TryHexToUInt64(std::string_view(name).substr(1, 8), offset)
                                     ? name.substr(10, 8)
                                     : name.substr(1, 8);
      throw EConvertError("'$" + digits + "' is not a valid integer value");
    }
    if (!BindBlobParam(param, offset, length)) result = false;
  }
  return result;
}

// Binds the bytes [Offset, Offset + Length) of the blob file. A range past the file's end is
// refused before anything is read or allocated, and the parameter is then bound as NULL so
// the statement never sees partial bytes. A length of 0 reads nothing, so it binds an empty
// blob wherever its offset points.
bool TSQLExec::BindBlobParam(TParam* Param, std::uint64_t Offset, std::uint64_t Length) {
  try {
    const std::uint64_t size = static_cast<std::uint64_t>(BlobStream_->Size());
    if (Length != 0 && (Offset > size || Length > size - Offset))
      throw EReadError("Stream read error");
    BlobStream_->SetPosition(static_cast<std::int64_t>(Offset));
    Param->DataType = TFieldType::ftBlob;
    BlobBuffer_->Clear();
    if (Length != 0) BlobBuffer_->CopyFrom(*BlobStream_, static_cast<std::int64_t>(Length));
    BlobBuffer_->SetPosition(0);
    Param->DataType = TFieldType::ftBlob;
    Param->LoadFromStream(*BlobBuffer_, TFieldType::ftBlob);
    BlobBuffer_->Clear();
    return true;
  } catch (const Exception& e) {
    BlobBuffer_->Clear();
    Param->Clear();
    DoErrorMessage(e.Message());
    return false;
  }
}

std::unique_ptr<TCustomSQLParser> TSQLExec::CreateParser() {
  return TCustomParser::Create<TCustomSQLParser>(nullptr);
}

// Without a handler the parameter is left with no value. A handler gets it set to NULL, and
// what the handler leaves is bound.
void TSQLExec::GetParamValue(TParam* Param) {
  if (Param == nullptr || !OnGetParamValue) return;
  Param->Clear();
  OnGetParamValue(this, Param);
}

// ---- statements that act on the connection or the blob file ----

bool TSQLExec::ExecConnect() {
  TQVRCustomConnection* c = QVRConnection_;
  if (c == nullptr) {
    ReportNoConnection();
    return false;
  }
  try {
    if (c->GetConnected()) c->SetConnected(false);
    ApplyConnectStatement(CurrentText());
    ApplyOptionsToConnection();
    c->SetConnected(true);
    DoLogNextLine("Connect: " + Quoted(ConnectionOptions()->DatabaseName));
    if (ServerType == stInterBase) {
      std::string line = "Dialect: " + IntToStr(IBOptions()->SQLDialect) + ".";
      if (!IBOptions()->DBCharSet().empty())
        line += " DBCharSet: " + IBOptions()->DBCharSet() + ".";
      DoLogNextLine(line);
    }
    return true;
  } catch (const Exception& e) {
    DoErrorMessage(e.Message());
    return false;
  }
}

bool TSQLExec::ExecReconnect() {
  TQVRCustomConnection* c = QVRConnection_;
  if (c == nullptr) {
    ReportNoConnection();
    return false;
  }
  try {
    DoLogNextLine("ReConnect...");
    c->SetConnected(false);
    ApplyOptionsToConnection();
    c->SetConnected(true);
    return true;
  } catch (const Exception& e) {
    DoErrorMessage(e.Message());
    return false;
  }
}

bool TSQLExec::ExecCreateDatabase() {
  TQVRCustomConnection* c = QVRConnection_;
  if (c == nullptr) {
    ReportNoConnection();
    return false;
  }
  try {
    c->SetConnected(false);
    ApplyOptionsToConnection();
    if (c->CreateDatabase())
      c->SetConnected(true);
    else
      DoErrorMessage("Cann't create database.");
    return true;
  } catch (const Exception& e) {
    DoErrorMessage(e.Message());
    return false;
  }
}

bool TSQLExec::ExecSetBlobFile() {
  bool result = true;
  BlobFileName = CurrentStatement != nullptr ? CurrentStatement->ObjectName : std::string();
  if (ExtractFilePath(BlobFileName).empty()) {
    if (!ScriptFileName.empty()) {
      BlobFileName = ExtractFilePath(ScriptFileName) + BlobFileName;
    } else {
      DoErrorMessage("ScriptFileName not specified (for BlobFile).");
      result = false;
    }
  }
  if (!FileExists(BlobFileName)) {
    DoErrorMessage("BlobFile not found: " + BlobFileName);
    return false;
  }
  std::unique_ptr<TFileStream> stream;
  try {
    stream = std::make_unique<TFileStream>(BlobFileName, fmOpenRead | fmShareDenyWrite);
  } catch (const Exception& e) {
    DoErrorMessage(e.Message());
    return false;
  }
  ReleaseBlobFile();
  BlobStream_ = std::move(stream);
  BlobBuffer_ = std::make_unique<TMemoryStream>();
  return result;
}

// ---- outside a run ----

void TSQLExec::ExecuteSingleStatement(TStatement* Statement) {
  if (Statement == nullptr) return;
  if (QVRConnection_ == nullptr) {
    ReportNoConnection();
    return;
  }
  // Inside a run the run's query is used and left to the run.
  const bool ownQuery = Query_ == nullptr;
  struct TSingleGuard {
    TSQLExec& exec;
    bool ownQuery;
    ~TSingleGuard() {
      if (ownQuery) exec.Query_.reset();
      exec.CurrentStatement = nullptr;
    }
  } guard{*this, ownQuery};
  if (ownQuery) Query_.reset(QVRConnection_->CreateQuery(this));
  const bool wasConnected = QVRConnection_->GetConnected();
  if (!wasConnected) QVRConnection_->SetConnected(true);
  ExecuteStatement(Statement);
  if (!wasConnected && QVRConnection_ != nullptr && QVRConnection_->GetConnected())
    QVRConnection_->SetConnected(false);
}

void TSQLExec::Connect() {
  if (QVRConnection_ == nullptr) return;
  if (QVRConnection_->GetConnected()) QVRConnection_->SetConnected(false);
  ApplyOptionsToConnection();
  try {
    QVRConnection_->SetConnected(true);
    DoLogNextLine("Connect: " + Quoted(ConnectionOptions()->DatabaseName));
  } catch (const Exception& e) {
    DoErrorMessage(e.Message());
  }
}

void TSQLExec::Disconnect() {
  if (QVRConnection_ == nullptr || !QVRConnection_->GetConnected()) return;
  try {
    DoLogNextLine("Disconnect: " + Quoted(QVRConnection_->ConnectionOptions()->DatabaseName));
    QVRConnection_->SetConnected(false);
  } catch (const Exception& e) {
    DoErrorMessage(e.Message());
  }
}

// ---- generated statements and script text ----

namespace {

constexpr std::string_view kCrLf = sLineBreak;

// Appends Text to Lines split at each CR LF; the piece after the last break is a line too,
// even when empty.
void WritePiece(TStringList* Lines, std::string_view Text) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = Text.find(kCrLf, start);
    if (end == std::string_view::npos) break;
    Lines->Add(std::string(Text.substr(start, end - start)));
    start = end + kCrLf.size();
  }
  Lines->Add(std::string(Text.substr(start)));
}

// Kinds written as a block body: in a SET TERM block for InterBase/Firebird.
bool IsBlockKind(TStatementKind Kind) {
  return Kind == skProcedure || Kind == skTrigger || Kind == skPackage;
}

// Kinds that end with the statement's own terminator.
bool EndsWithOwnTerminator(TStatementKind Kind) {
  switch (Kind) {
    case skConnect:
    case skCreateDb:
    case skSet:
    case skStatement:
    case skSetNames:
    case skCharSet:
    case skSqlDialect:
      return true;
    default:
      return false;
  }
}

// Kinds that end with the server's default terminator.
bool EndsWithServerTerminator(TStatementKind Kind) {
  switch (Kind) {
    case skReConnect:
    case skBlobFile:
    case skInsert:
    case skUpdate:
    case skDelete:
      return true;
    default:
      return false;
  }
}

// Kinds after which a COMMIT WORK line may follow.
bool MayBeCommitted(TStatementKind Kind) {
  switch (Kind) {
    case skStatement:
    case skProcedure:
    case skTrigger:
    case skDescription:
    case skPackage:
      return true;
    default:
      return false;
  }
}

}  // namespace

TStatement* TSQLExec::AddComment(const std::string& Text) {
  return AddStatement(Text, skComment, "/*  */", otNone, saComment, "", "");
}

void TSQLExec::AddReconnect() {
  if (ServerType != stInterBase) return;
  if (IBOptions()->IBCompareOptions()->UseRECONNECT) {
    AddStatement("RECONNECT", skReConnect, "", otNone, saNone, "", "");
    return;
  }
  // An empty text (no database name) adds nothing.
  AddStatement(IBOptions()->GetConnectStatement(*ConnectionOptions()), skConnect, "", otNone,
               saNone, "", "");
}

void TSQLExec::AddCommit() {
  if (ServerType == stASA) {
    AddStatement("Commit Work\r\ngo", skCommit, "Commit Work", otNone, saCommit, "", "");
    return;
  }
  AddStatement("COMMIT WORK;", skCommit, "COMMIT WORK", otNone, saCommit, "", "");
}

void TSQLExec::QuoteName(std::string_view Name, std::string& Result) const {
  Result = QuoteIdentForServer(Name, ServerType, IBOptions()->SQLServerVersion, 3);
}

void TSQLExec::GetScriptText(TStringList* Lines, bool RecordLines) {
  if (Lines == nullptr) return;
  const bool ib = ServerType == stInterBase;
  const bool commits = ib && IBOptions()->IBCompareOptions()->GenerateCOMMIT;
  const std::string serverTerm = StatementTerminator(ServerType);
  LineCount = Lines->Count();
  bool inBlock = false;  // inside a SET TERM block
  for (int i = 0; i < Statements.Count(); ++i) {
    TStatement* st = Statements[i];
    if (st->Skip) continue;
    const TStatementKind kind = st->Kind;
    if (IsBlockKind(kind) && !inBlock) {
      inBlock = true;
      if (ib) WritePiece(Lines, "SET TERM ^ ;\r\n");
    } else if (!IsBlockKind(kind) && kind != skComment && inBlock) {
      inBlock = false;
      if (ib) WritePiece(Lines, "SET TERM ; ^\r\n");
    }
    if (RecordLines) st->ScriptLine = Lines->Count();

    const std::string text = st->Lines.Text();
    const bool packageCreate =
        kind == skStatement && st->ObjectType == otPackage && st->Action == saCreate;
    if (IsBlockKind(kind) || packageCreate) {
      if (ib)
        WritePiece(Lines, text + "^" + std::string(kCrLf));
      else if (ServerType == stOracle)
        WritePiece(Lines, text + "/" + std::string(kCrLf));
      else
        WritePiece(Lines, Trim(text) + serverTerm);
    } else if (kind == skDescription) {
      WritePiece(Lines, Trim(text) + ";" + std::string(kCrLf));
    } else if (st->ObjectType == otView) {
      if (ib && st->Lines.Count() == 1) {
        WritePiece(Lines, Trim(text) + serverTerm);
      } else {
        WritePiece(Lines, Trim(text));
        WritePiece(Lines, serverTerm);
      }
    } else if (EndsWithOwnTerminator(kind)) {
      WritePiece(Lines, Trim(text) + st->Terminator);
    } else if (EndsWithServerTerminator(kind)) {
      WritePiece(Lines, Trim(text) + serverTerm);
    } else {
      WritePiece(Lines, Trim(text));
    }

    if (commits && MayBeCommitted(kind)) Lines->Add(inBlock ? "COMMIT WORK ^" : "COMMIT WORK;");
  }
  if (inBlock && ib) WritePiece(Lines, "SET TERM ; ^\r\n");
}
