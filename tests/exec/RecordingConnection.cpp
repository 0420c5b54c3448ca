// The recording connection and query of the executor tests.
#include "RecordingConnection.h"

#include "platform/bde/ParamScanner.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

// Counts itself in here and out in the destructor, which lets a test notice a query that was not
// freed. The destructor writes to the connection, so the connection must outlive its queries.
TRecordingQuery::TRecordingQuery(TComponent* AOwner, TRecordingConnection* Owner)
    : TQVRQuery(AOwner),
      conn_(Owner),
      sql_(std::make_unique<TStringList>()),
      params_(std::make_unique<TParams>()) {
  Connection = Owner;
  ++conn_->LiveQueries;
}

TRecordingQuery::~TRecordingQuery() {
  --conn_->LiveQueries;
}

// Rebuilds the list only when the text differs from the last one scanned, because Clear drops the
// bound values. With the check off, the list stays as the caller left it.
TParams* TRecordingQuery::GetParams() const {
  const std::string text = sql_->Text();
  if (paramCheck_ && text != scanned_) {
    scanned_ = text;
    params_->Clear();
    for (const std::string& name : ScanParamNames(text))
      params_->CreateParam(TFieldType::ftUnknown, name);
  }
  return params_.get();
}

void TRecordingQuery::ExecSQL() {
  TExecRecord rec;
  rec.Sql = sql_->Text();
  rec.ParamCheck = paramCheck_;
  TParams* params = GetParams();
  for (int i = 0; i < params->Count(); ++i) {
    const TParam* p = params->Items(i);
    rec.Params.push_back({p->Name, p->IsNull(), p->DataType, p->IsNull() ? "" : p->AsBlob()});
  }
  // Both records are made before the refusal below, so a failed statement still shows up in Calls
  // and Execs.
  conn_->Calls.push_back("exec " + Trim(rec.Sql));
  conn_->Execs.push_back(rec);
  // The empty test is needed because find reports an empty string at position 0, which would
  // refuse every statement.
  if (!conn_->FailOn.empty() && rec.Sql.find(conn_->FailOn) != std::string::npos)
    throw EDatabaseError("refused: " + Trim(rec.Sql));
}

void TRecordingConnection::SetConnected(bool Value) {
  // Asking for the present state leaves no trace in Calls.
  if (Value == Connected) return;
  if (Value && RefuseConnect) {
    Calls.push_back("connect refused");
    // A refusal raises no exception here and leaves Connected false, so the caller has to look at
    // the state afterwards.
    DoErrorMessage("cannot connect");
    return;
  }
  Calls.push_back(Value ? "connect" : "disconnect");
  Connected = Value;
}

TQVRQuery* TRecordingConnection::CreateQuery(TComponent* AOwner) {
  return new TRecordingQuery(AOwner, this);
}

void TRecordingConnection::StartTransaction() {
  Calls.push_back("start");
  InTx = true;
}

void TRecordingConnection::Commit() {
  Calls.push_back("commit");
  InTx = false;
}

void TRecordingConnection::Rollback() {
  Calls.push_back("rollback");
  InTx = false;
}

bool TRecordingConnection::CreateDatabase() {
  Calls.push_back("createdb");
  return CreateDbResult;
}
