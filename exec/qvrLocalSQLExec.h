// TLocalSQLExec: the executor for Local SQL scripts. It loads a script through the Local SQL
// parser, which hands every statement to OnParserStatement, and runs the list as TSQLExec.
#pragma once

#include <memory>
#include <string>

#include "exec/qvrSQL_Exec.h"

class TCustomObjs;
class TLocalSQLParser;

class TLocalSQLExec : public TSQLExec {
 public:
  explicit TLocalSQLExec(TComponent* AOwner);
  ~TLocalSQLExec() override;
  std::string ClassName() const override { return "TLocalSQLExec"; }

  // The parser of the running load; null at all other times.
  TLocalSQLParser* Parser() const { return parser_.get(); }

  void ParseScript(TStringList* Script) override;
  // Scans the text in place; the same statements, log lines, progress and messages as
  // ParseScript on the text's lines.
  void ParseScriptText(std::string Text) override;
  bool Execute() override;

  // The parser's statement sink.
  void OnParserStatement(TObject* Sender, std::string_view Text, TStatementKind Kind,
                         const std::string& ObjectName, TObjType ObjectType,
                         TStatementAction Action, const std::string& FieldName,
                         TStatement*& Statement);

 private:
  template <class Run>
  void Load(Run run);

  std::unique_ptr<TLocalSQLParser> parser_;
};
