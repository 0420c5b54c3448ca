// A connection and query that record what the executor asks of them, with switches that
// make a connect, a database creation or a statement fail.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/qvrDBEngine.h"

class TStringList;

// A parameter as it stood when the statement ran.
struct TBoundParam {
  std::string Name;
  bool Null = true;
  TFieldType DataType = TFieldType::ftUnknown;
  std::string Bytes;
};

struct TExecRecord {
  std::string Sql;  // the query's SQL text
  bool ParamCheck = true;
  std::vector<TBoundParam> Params;
};

class TRecordingConnection;

class TRecordingQuery : public TQVRQuery {
 public:
  TRecordingQuery(TComponent* AOwner, TRecordingConnection* Owner);
  ~TRecordingQuery() override;
  std::string ClassName() const override { return "TRecordingQuery"; }

  TStringList* GetSQL() const override { return sql_.get(); }
  void SetParamCheck(bool Value) override { paramCheck_ = Value; }
  bool GetParamCheck() const override { return paramCheck_; }
  // With the check on, the list follows the ":name" markers whenever the text changed.
  TParams* GetParams() const override;
  // Records the statement; raises EDatabaseError when its text holds the connection's FailOn.
  void ExecSQL() override;

 private:
  TRecordingConnection* conn_;
  std::unique_ptr<TStringList> sql_;
  mutable std::unique_ptr<TParams> params_;
  mutable std::string scanned_;
  bool paramCheck_ = true;
};

class TRecordingConnection : public TQVRCustomConnection {
 public:
  explicit TRecordingConnection(TComponent* AOwner) : TQVRCustomConnection(AOwner) {}
  std::string ClassName() const override { return "TRecordingConnection"; }

  // "connect", "disconnect", "start", "commit", "rollback", "createdb", "exec <text>"
  std::vector<std::string> Calls;
  std::vector<TExecRecord> Execs;
  bool Connected = false;
  bool InTx = false;
  bool RefuseConnect = false;  // reported through the connection's own error event
  bool CreateDbResult = false;
  std::string FailOn;  // a statement whose text contains it is refused
  int LiveQueries = 0;

  bool GetConnected() const override { return Connected; }
  void SetConnected(bool Value) override;
  TQVRQuery* CreateQuery(TComponent* AOwner) override;
  void StartTransaction() override;
  void Commit() override;
  void Rollback() override;
  bool InTransaction() const override { return InTx; }
  bool CreateDatabase() override;
};
