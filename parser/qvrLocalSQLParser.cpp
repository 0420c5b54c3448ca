// The Local SQL statement loop and word list.
#include "parser/qvrLocalSQLParser.h"

#include "exec/qvrCustomSQLExec.h"
#include "parser/dialects/qvrLocalSQLWords.h"
#include "parser/qvrParserScanImpl.h"

void TLocalSQLParser::NextToken() {
  NextTokenOf(*this);
}

void TLocalSQLParser::ScanToken() {
  SQLScanTokenOf(*this);
}

bool TLocalSQLParser::SkipBlanks() {
  return SkipBlanksOf(*this);
}

void TLocalSQLParser::InitResWords() {
  static const std::shared_ptr<const TResWordList> words =
      MakeResWords({BaseTokenTable, LocalSQLTokenTable});
  SetResWords(words);
}

void TLocalSQLParser::Parse() {
  // A statement during which an invalid character was read is cut or damaged: it and the
  // fragment that follows a cut are still added, but marked to skip so that no truncated
  // statement (a DELETE without its WHERE, say) is ever sent. A statement that ends inside
  // a comment never closed is skipped likewise: the server would read the rest of it as
  // comment and run what stands in front.
  bool previousCut = false;
  NextToken();
  while (Token != tkEOF) {
    StmtStart = TokenStart;
    const int invalidBefore = InvalidCharCount();
    const int openCommentsBefore = UnterminatedCommentCount();
    TStatementKind kind = skStatement;
    std::string name;
    TObjType objType = otNone;
    TStatementAction action = saNone;
    auto tableStatement = [&](TStatementKind k, TStatementAction a) {
      NextExpect(tkIdent);
      name = TokenText;
      SkipUntil({tkEOF, tkTerminator});
      kind = k;
      objType = otTable;
      action = a;
    };
    switch (Token) {
      case tkLocalDelete:
        NextExpect(tkLocalFrom);
        tableStatement(skDelete, saDelete);
        break;
      case tkLocalInsert:
        NextExpect(tkLocalInto);
        tableStatement(skInsert, saInsert);
        break;
      case tkLocalUpdate:
        tableStatement(skUpdate, saUpdate);
        break;
      case tkLocalSet:
        NextToken();
        if (IsWord("BLOBFILE")) {
          NextExpect(tkString);
          name = ValueText;
          NextToken();
          kind = skBlobFile;
        } else {
          SkipUntil({tkEOF, tkTerminator});
        }
        break;
      default:
        SkipUntil({tkEOF, tkTerminator});
        break;
    }
    const bool damaged = InvalidCharCount() != invalidBefore;
    const bool cut = damaged && Token == tkEOF && GetSourceLength() >= Pos;
    const bool unclosed = UnterminatedCommentCount() != openCommentsBefore;
    AddStatement(kind, name, objType, action, "", LastStatement);
    if ((damaged || unclosed || previousCut) && LastStatement) LastStatement->Skip = true;
    previousCut = cut || (previousCut && Token != tkTerminator);
    ExpectNext(tkTerminator);
  }
}
