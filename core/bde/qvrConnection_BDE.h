// The connection and query bound to the database components on SQLite: the connection
// opens and closes a TDatabase with the connection's events, the query forwards every
// operation to a TQuery it owns. The binding sends no SQL of its own.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/qvrDBEngine.h"

class TDatabase;
class TQuery;

class TQVRConnectionBDE : public TQVRCustomConnection {
 public:
  explicit TQVRConnectionBDE(TComponent* AOwner);
  ~TQVRConnectionBDE() override;
  std::string ClassName() const override { return "TQVRConnectionBDE"; }

  // The database component this connection opens and closes; a reference that its
  // removal clears.
  TDatabase* Database() const { return Database_; }
  void SetDatabase(TDatabase* Value);

  void Notification(TComponent* AComponent, TOperation Operation) override;

  bool GetConnected() const override;
  // Without a database component, connecting reports the missing property through
  // OnErrorMessage and the connection stays closed.
  void SetConnected(bool Value) override;
  // The connect line and OnBeforeConnect, then the database component's alias becomes the
  // connection options' database name.
  void DoBeforeConnect() override;
  // A TQVRBDEQuery on the database component's DatabaseName; null without a database
  // component.
  TQVRQuery* CreateQuery(TComponent* AOwner) override;
  // The transaction operations and Reconnect do nothing without a database component.
  void StartTransaction() override;
  void Commit() override;
  void Rollback() override;
  bool InTransaction() const override;
  // Reports "<class> (<name>): CreateDatabase not supported." and returns false.
  bool CreateDatabase() override;
  // Closes and reopens the database component: no events, no commit, nothing caught.
  void Reconnect() override;

 private:
  TDatabase* Database_ = nullptr;
};

class TQVRBDEQuery : public TQVRQuery {
 public:
  explicit TQVRBDEQuery(TComponent* AOwner);
  ~TQVRBDEQuery() override;
  std::string ClassName() const override { return "TQVRBDEQuery"; }

  // The inner query every operation goes to; unidirectional.
  TQuery* Query() const { return Query_.get(); }

  TStringList* GetSQL() const override;
  bool GetEof() const override;
  void SetParamCheck(bool Value) override;
  bool GetParamCheck() const override;
  TParams* GetParams() const override;
  TFields* GetFields() const override;
  void First() override;
  void Last() override;
  void Next() override;
  TField* FieldByName(std::string_view Name) const override;
  void Open() override;
  void Close() override;
  void ExecSQL() override;
  TParam* ParamByName(std::string_view Name) const override;
  void Prepare() override;

 private:
  std::unique_ptr<TQuery> Query_;
};
