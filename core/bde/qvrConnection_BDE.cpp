// The binding of the connection and query to the database components on SQLite.
#include "core/bde/qvrConnection_BDE.h"

#include "platform/bde/Database.h"
#include "platform/bde/Query.h"
#include "platform/rtl/Exceptions.h"

// With the type stBDE, the base's GetServerInfo runs no version query and its DoAfterConnect sends
// no session statement: after connecting, only OnAfterConnect is left to raise.
TQVRConnectionBDE::TQVRConnectionBDE(TComponent* AOwner) : TQVRCustomConnection(AOwner) {
  ServerType = stBDE;
}

TQVRConnectionBDE::~TQVRConnectionBDE() = default;

void TQVRConnectionBDE::SetDatabase(TDatabase* Value) {
  if (Value == Database_) return;
  // The notification moves with the reference: the old component must no longer report here, and
  // the new one must, or its removal would leave Database_ dangling.
  if (Database_ != nullptr) Database_->RemoveFreeNotification(this);
  Database_ = Value;
  if (Database_ != nullptr) Database_->FreeNotification(this);
}

void TQVRConnectionBDE::Notification(TComponent* AComponent, TOperation Operation) {
  TQVRCustomConnection::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == Database_) Database_ = nullptr;
}

bool TQVRConnectionBDE::GetConnected() const {
  return Database_ != nullptr && Database_->Connected();
}

void TQVRConnectionBDE::SetConnected(bool Value) {
  if (Database_ == nullptr) {
    if (Value) DoErrorMessage(ClassName() + " (" + Name() + "): Database property not assigned.");
    return;
  }
  if (Value) {
    // Setting the current state again raises no events; the disconnect branch has the same check.
    if (Database_->Connected()) return;
    DoBeforeConnect();
    // A handler may have freed the database component meanwhile.
    if (Database_ == nullptr) return;
    try {
      Database_->SetConnected(true);
    } catch (const Exception& e) {
      DoErrorMessage(e.Message());
    }
    // A failed open was reported above and ends here without OnAfterConnect. The pointer is tested
    // again because handlers run during the open or the error report may have removed the
    // component.
    if (Database_ != nullptr && Database_->Connected()) DoAfterConnect();
    return;
  }
  if (!Database_->Connected()) return;
  DoBeforeDisconnect();
  if (Database_ == nullptr) return;
  // An open transaction is committed before closing, not rolled back. Nothing is caught here, so
  // an exception from the commit leaves the database open and OnAfterDisconnect unraised.
  if (Database_->InTransaction()) Database_->Commit();
  Database_->SetConnected(false);
  DoAfterDisconnect();
}

void TQVRConnectionBDE::DoBeforeConnect() {
  TQVRCustomConnection::DoBeforeConnect();
  // This follows the base call, so an alias changed by an OnBeforeConnect handler is the one
  // copied; the same handler may also have removed the component, hence the test.
  if (Database_ != nullptr) ConnectionOptions()->DatabaseName = Database_->AliasName;
}

TQVRQuery* TQVRConnectionBDE::CreateQuery(TComponent* AOwner) {
  if (Database_ == nullptr) return nullptr;
  auto* q = new TQVRBDEQuery(AOwner);
  q->Connection = this;
  // The query finds its database through DatabaseName, whereas the connection options receive
  // AliasName.
  q->Query()->DatabaseName = Database_->DatabaseName;
  return q;
}

void TQVRConnectionBDE::StartTransaction() {
  if (Database_ != nullptr) Database_->StartTransaction();
}

void TQVRConnectionBDE::Commit() {
  if (Database_ != nullptr) Database_->Commit();
}

void TQVRConnectionBDE::Rollback() {
  if (Database_ != nullptr) Database_->Rollback();
}

bool TQVRConnectionBDE::InTransaction() const {
  return Database_ != nullptr && Database_->InTransaction();
}

bool TQVRConnectionBDE::CreateDatabase() {
  DoErrorMessage(ClassName() + " (" + Name() + "): CreateDatabase not supported.");
  return false;
}

void TQVRConnectionBDE::Reconnect() {
  // Unlike SetConnected, this leaves a missing database component unreported.
  if (Database_ == nullptr) return;
  if (Database_->Connected()) Database_->SetConnected(false);
  Database_->SetConnected(true);
}

TQVRBDEQuery::TQVRBDEQuery(TComponent* AOwner)
    : TQVRQuery(AOwner), Query_(std::make_unique<TQuery>(this)) {
  Query_->UniDirectional = true;
}

// The inner query goes first, before the data-set base.
TQVRBDEQuery::~TQVRBDEQuery() {
  // The inner query was created with this object as its component owner, so it is deleted while
  // that owner is still whole.
  Query_.reset();
}

TStringList* TQVRBDEQuery::GetSQL() const {
  // This is the inner query's own list, so text the base connection writes through GetSQL is what
  // Open and ExecSQL run.
  return Query_->SQL();
}
bool TQVRBDEQuery::GetEof() const {
  return Query_->Eof();
}
void TQVRBDEQuery::SetParamCheck(bool Value) {
  Query_->SetParamCheck(Value);
}
bool TQVRBDEQuery::GetParamCheck() const {
  return Query_->ParamCheck();
}
TParams* TQVRBDEQuery::GetParams() const {
  return Query_->Params();
}
TFields* TQVRBDEQuery::GetFields() const {
  return Query_->Fields();
}
void TQVRBDEQuery::First() {
  Query_->First();
}
void TQVRBDEQuery::Last() {
  Query_->Last();
}
void TQVRBDEQuery::Next() {
  Query_->Next();
}
TField* TQVRBDEQuery::FieldByName(std::string_view Name) const {
  return Query_->FieldByName(Name);
}
void TQVRBDEQuery::Open() {
  // The call bypasses TDataSet::Open: cursor and rows live in the inner query, which is why Eof
  // and Fields are read from there too.
  Query_->Open();
}
void TQVRBDEQuery::Close() {
  Query_->Close();
}
void TQVRBDEQuery::ExecSQL() {
  Query_->ExecSQL();
}
TParam* TQVRBDEQuery::ParamByName(std::string_view Name) const {
  return Query_->ParamByName(Name);
}
void TQVRBDEQuery::Prepare() {
  Query_->Prepare();
}
