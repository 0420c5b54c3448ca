// Loading a Local SQL script: a fresh parser and structure per load, the parser's events
// wired to the executor's own handlers, and every statement added through the sink.
#include "exec/qvrLocalSQLExec.h"

#include "core/qvrMsgMngr.h"
#include "parser/qvrLocalSQLParser.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

bool StartsWithBom(std::string_view s) {
  return s.substr(0, 3) == Utf8Bom;
}

}  // namespace

TLocalSQLExec::TLocalSQLExec(TComponent* AOwner) : TSQLExec(AOwner) {
  ServerType = stLocalSQL;
}

TLocalSQLExec::~TLocalSQLExec() = default;

bool TLocalSQLExec::Execute() {
  return TSQLExec::Execute();
}

template <class Run>
void TLocalSQLExec::Load(Run run) {
  // A handler of the running load asked for another: the running parser must stay.
  if (parser_ != nullptr) return;
  // The list is emptied directly: LineCount and HasChanges keep counting across loads.
  CurrentStatement = nullptr;  // its statement goes with the list
  Statements.Clear();
  Messages()->Clear();
  auto objs = std::make_unique<TObjs>();
  parser_ = TCustomParser::Create<TLocalSQLParser>(nullptr);
  // The parser and then the structure go on every way out, an exception included.
  struct Release {
    std::unique_ptr<TLocalSQLParser>& parser;
    ~Release() { parser.reset(); }
  } release{parser_};
  TLocalSQLParser* parser = parser_.get();
  parser->OnErrorMessage = OnErrorMessage;
  parser->OnLogNextLine = OnLogNextLine;
  parser->OnProgressUpdate = OnProgressUpdate;
  parser->FileName = ScriptFileName;
  parser->OnStatement = [this](TObject* Sender, std::string_view Text, TStatementKind Kind,
                               const std::string& ObjectName, TObjType ObjectType,
                               TStatementAction Action, const std::string& FieldName,
                               TStatement*& Statement) {
    OnParserStatement(Sender, Text, Kind, ObjectName, ObjectType, Action, FieldName, Statement);
  };
  DoLogNextLine("Loading script...");
  run(parser, objs.get());
  LoadFault = parser->LoadStopped;
  ConnectionOptions()->Assign(parser->Options());
  // The parser goes at the end of the load: its messages are taken over, not copied.
  Messages()->MoveFrom(parser->MsgManager());
  DoLogNextLine("Script loaded.");
}

void TLocalSQLExec::ParseScript(TStringList* Script) {
  // A leading UTF-8 byte-order mark is no part of the script.
  std::unique_ptr<TStringList> copy;
  if (Script && Script->Count() > 0 && StartsWithBom(Script->Strings(0))) {
    copy = std::make_unique<TStringList>();
    copy->Reserve(Script->Count());
    copy->Add(Script->Strings(0).substr(3));
    for (int i = 1; i < Script->Count(); ++i) copy->Add(Script->Strings(i));
    Script = copy.get();
  }
  Load([&](TLocalSQLParser* parser, TObjs* objs) { parser->ParseScript(Script, objs); });
}

void TLocalSQLExec::ParseScriptText(std::string Text) {
  if (StartsWithBom(Text)) Text.erase(0, 3);
  Load([&](TLocalSQLParser* parser, TObjs* objs) {
    parser->ParseScriptText(std::move(Text), objs);
  });
}

void TLocalSQLExec::OnParserStatement(TObject* /*Sender*/, std::string_view Text,
                                      TStatementKind Kind, const std::string& ObjectName,
                                      TObjType ObjectType, TStatementAction Action,
                                      const std::string& FieldName, TStatement*& Statement) {
  // A statement whose text stands in the script as it is stored shares the script's buffer.
  const std::shared_ptr<const std::string> none;
  Statement = AddStatementFrom(parser_ ? parser_->SourceBuffer() : none, Text, Kind, ObjectName,
                               ObjectType, Action, FieldName, "");
}
