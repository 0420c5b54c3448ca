// TSQLExec: the working executor. It runs its statement list against a connection one
// statement after another, choosing by statement kind whether to send the text as a
// definition or data statement, act on the connection, open a blob file, or only log it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/qvrDBOptions.h"
#include "exec/qvrCustomSQLExec.h"

class TCustomSQLParser;
class TQVRCustomConnection;
class TQVRQuery;
class TFileStream;
class TMemoryStream;
class TParam;

// Process-wide: a host may set it to end a run before its next statement.
extern bool StopExecution;

// What a parameter name says about a blob range: "H" or "h", eight hex digits of a byte
// offset, "_", eight hex digits of a length (18 characters in all).
enum class TBlobParamName : std::uint8_t {
  bpNone,     // not a blob-parameter name
  bpRange,    // a blob parameter with a valid offset and length
  bpBadDigit  // shaped like one, but a digit is not hexadecimal
};
TBlobParamName ParseBlobParamName(std::string_view Name, std::uint64_t& Offset,
                                  std::uint64_t& Length);

// The text with the value of every PASSWORD clause replaced by a fixed row of asterisks
// (inside its quotes when quoted), so log lines never show a password.
std::string MaskPassword(std::string_view Text);

// The option objects come from TServerOptionSet: ConnectionOptions(), IBOptions(), ...
class TSQLExec : public TCustomSQLExec, public TServerOptionSet<TIBSQLExecOptions> {
 public:
  explicit TSQLExec(TComponent* AOwner);
  ~TSQLExec() override;
  std::string ClassName() const override { return "TSQLExec"; }

  void Notification(TComponent* AComponent, TOperation Operation) override;
  void DoErrorMessage(const std::string& Text) override;
  void Connect() override;
  void Disconnect() override;
  void ExecuteSingleStatement(TStatement* Statement) override;
  void Clear() override;
  // Also forgets CurrentStatement when it is the one removed.
  void DeleteStatement(int Index) override;
  bool Execute() override;

  // Generated statements and script text.
  TStatement* AddComment(const std::string& Text) override;
  void AddReconnect() override;
  void AddCommit() override;
  void GetScriptText(TStringList* Lines, bool RecordLines) override;
  // Name quoted by the rules of the executor's dialect.
  void QuoteName(std::string_view Name, std::string& Result) const;

  TQVRCustomConnection* QVRConnection() const { return QVRConnection_; }
  virtual void SetQVRConnection(TQVRCustomConnection* Value);
  virtual void ApplyOptionsToConnection();
  virtual bool ExecDescription();
  virtual bool SetParams();
  virtual bool ExecConnect();
  virtual bool ExecReconnect();
  virtual bool ExecCreateDatabase();
  virtual bool ExecUpdateDescription();
  virtual bool ExecSetBlobFile();
  virtual bool ExecDML();
  virtual bool ExecDDL();
  // A new generic SQL parser without owner; the caller owns it.
  virtual std::unique_ptr<TCustomSQLParser> CreateParser();
  virtual void GetParamValue(TParam* Param);
  virtual bool ExecuteStatement(TStatement* Statement);

  // The run's query, blob file and blob buffer; null outside a run.
  TQVRQuery* Query() const { return Query_.get(); }
  TFileStream* BlobStream() const { return BlobStream_.get(); }
  TMemoryStream* BlobBuffer() const { return BlobBuffer_.get(); }

  std::string BlobFileName;
  TStatement* CurrentStatement = nullptr;
  TGetParamValueEvent OnGetParamValue;

 private:
  // Releases the run's resources; used on every way out of a run.
  class TRunGuard;

  void ReportNoConnection();
  void LogStatement(const char* Prefix, TStatement* Statement, bool SkipForm);
  bool BindBlobParam(TParam* Param, std::uint64_t Offset, std::uint64_t Length);
  void ReleaseBlobFile();
  // Commits the open transaction; a failed commit rolls it back, then passes on.
  void CommitOrRollBack();
  // Logs the run's closing line; false when the run counted errors.
  bool LogClosingLine();
  // The current statement's text, each line ended by CR LF; empty without one.
  std::string CurrentText() const;

  std::unique_ptr<TQVRQuery> Query_;
  std::unique_ptr<TFileStream> BlobStream_;
  std::unique_ptr<TMemoryStream> BlobBuffer_;
  TQVRCustomConnection* QVRConnection_ = nullptr;
  bool Running_ = false;  // a run is in progress (refuses a nested one)
  // Reused per statement for the log line and the caption it shows.
  std::string LogLine_;
  std::string Caption_;
  bool LogBusy_ = false;  // LogLine_ is being handed to a handler
};
