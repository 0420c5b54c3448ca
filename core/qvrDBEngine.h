// The abstract database connection and its query. The connection holds one set of option
// objects, raises the connect and disconnect events, writes its own log lines, reports
// errors and describes the connected server; a binding descendant supplies the connected
// state, the transactions and the queries. The base query is a data set that holds no rows:
// a binding forwards its operations to a real query.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/qvrDBOptions.h"
#include "core/qvrTypes.h"
#include "platform/data/DataSet.h"
#include "platform/data/Params.h"
#include "platform/rtl/Component.h"

class TStringList;
class TQVRQuery;

// The option objects come from TServerOptionSet: ConnectionOptions(), IBOptions(), ...
class TQVRCustomConnection : public TComponent, public TServerOptionSet<TIBEngineOptions> {
 public:
  explicit TQVRCustomConnection(TComponent* AOwner);
  ~TQVRCustomConnection() override;
  std::string ClassName() const override { return "TQVRCustomConnection"; }

  TServerType ServerType = stNone;

  TNotifyEvent OnBeforeConnect;
  TNotifyEvent OnAfterConnect;
  TNotifyEvent OnBeforeDisconnect;
  TNotifyEvent OnAfterDisconnect;
  TErrorMessageEvent OnErrorMessage;
  TLogNextLineEvent OnLogNextLine;

  virtual void SetServerType(TServerType Value) { ServerType = Value; }
  virtual bool GetConnected() const { return false; }
  virtual void SetConnected(bool Value);
  // Connect log line, then OnBeforeConnect.
  virtual void DoBeforeConnect();
  virtual void DoBeforeDisconnect();
  // Server-version log line, the session statements, then OnAfterConnect.
  virtual void DoAfterConnect();
  virtual void DoAfterDisconnect();
  // A new query bound to this connection, owned by AOwner in the component sense; the
  // caller frees it. The base makes none.
  virtual TQVRQuery* CreateQuery(TComponent* AOwner);
  virtual void StartTransaction() {}
  virtual void Commit() {}
  virtual void Rollback() {}
  virtual bool InTransaction() const { return false; }
  // The base reports "CREATE DATABASE not implemented (<class>)." and returns false.
  virtual bool CreateDatabase();
  virtual void Reconnect() {}
  // OnErrorMessage, or the message box when no handler is set. Never raises.
  virtual void DoErrorMessage(const std::string& Text);
  // Describes the connected server in CR LF separated lines; empty when not connected.
  virtual void GetServerInfo(bool Short, std::string& Info);

  // The database name as the connect line shows it: for InterBase/Firebird with a host,
  // prefixed by the host in the form of the protocol.
  std::string GetFullDatabaseName() const;
  void DoLogNextLine(const std::string& Text);

  // Copies the server type and every option object from another connection; events, the
  // binding's database and the connected state stay.
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;

 private:
  void DescribeInterBase(bool Short, std::string& Info) const;
  void DescribeASA(TQVRQuery& Q, bool Short, std::string& Info);
  void DescribeMSSQL(TQVRQuery& Q, bool Short, std::string& Info);
  void DescribeASE(TQVRQuery& Q, bool Short, std::string& Info);
};

// The abstract query. The base holds no SQL, no parameters and no fields: its getters
// answer null, its cursor is at the end and its operations do nothing.
class TQVRQuery : public TDataSet {
 public:
  explicit TQVRQuery(TComponent* AOwner) : TDataSet(AOwner) {}
  std::string ClassName() const override { return "TQVRQuery"; }

  // The connection that created the query; a plain reference.
  TQVRCustomConnection* Connection = nullptr;

  virtual TStringList* GetSQL() const { return nullptr; }
  virtual bool GetEof() const { return true; }
  virtual void SetParamCheck(bool Value) { (void)Value; }
  virtual bool GetParamCheck() const { return true; }
  virtual TParams* GetParams() const { return nullptr; }
  virtual TFields* GetFields() const { return nullptr; }
  void First() override {}
  void Last() override {}
  void Next() override {}
  TField* FieldByName(std::string_view Name) const override {
    (void)Name;
    return nullptr;
  }
  void Open() override { TDataSet::Open(); }
  void Close() override { TDataSet::Close(); }
  virtual void ExecSQL() {}
  virtual TParam* ParamByName(std::string_view Name) const {
    (void)Name;
    return nullptr;
  }
  virtual void Prepare() {}

  // Property forms of the getters.
  TStringList* SQL() const { return GetSQL(); }
  TParams* Params() const { return GetParams(); }
  bool ParamCheck() const { return GetParamCheck(); }
  bool Eof() const override { return GetEof(); }
  TFields* Fields() const override { return GetFields(); }
};
