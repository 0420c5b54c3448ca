// The Local SQL statement loop and word list.
#include "parser/qvrLocalSQLParser.h"

#include "exec/qvrCustomSQLExec.h"
#include "parser/dialects/qvrLocalSQLWords.h"
#include "parser/qvrParserScanImpl.h"
#include "platform/rtl/StrUtils.h"

namespace {

// Where a statement ends, as SQLite itself tells it: a state machine over the statement's
// tokens (blanks and comments are no tokens here). A statement that opens with
// CREATE [TEMP | TEMPORARY] TRIGGER, EXPLAIN in front allowed, holds the terminators of its
// body: it ends at a terminator that follows END, where that END follows a terminator
// itself. So the END of a CASE inside the body ends nothing.
enum TEndState : std::uint8_t { esStart, esNormal, esExplain, esCreate, esTrigger, esSemi, esEnd };
enum TEndToken : std::uint8_t { etSemi, etOther, etExplain, etCreate, etTemp, etTrigger, etEnd };
constexpr int kEndStates = 7, kEndTokens = 7;

constexpr TEndState kEndNext[kEndStates][kEndTokens] = {
    //              SEMI     OTHER      EXPLAIN    CREATE     TEMP       TRIGGER    END
    /* Start   */ {esStart, esNormal, esExplain, esCreate, esNormal, esNormal, esNormal},
    /* Normal  */ {esStart, esNormal, esNormal, esNormal, esNormal, esNormal, esNormal},
    /* Explain */ {esStart, esExplain, esNormal, esCreate, esNormal, esNormal, esNormal},
    /* Create  */ {esStart, esNormal, esNormal, esNormal, esCreate, esTrigger, esNormal},
    /* Trigger */ {esSemi, esTrigger, esTrigger, esTrigger, esTrigger, esTrigger, esTrigger},
    /* Semi    */ {esSemi, esTrigger, esTrigger, esTrigger, esTrigger, esTrigger, esEnd},
    /* End     */ {esStart, esTrigger, esTrigger, esTrigger, esTrigger, esTrigger, esTrigger},
};

struct TEndWord {
  std::string_view Word;
  TEndToken Token;
};
constexpr TEndWord kEndWords[] = {{"CREATE", etCreate},   {"END", etEnd},
                                  {"EXPLAIN", etExplain}, {"TEMP", etTemp},
                                  {"TEMPORARY", etTemp},  {"TRIGGER", etTrigger}};

TEndToken EndTokenOf(const TLocalSQLParser& p) {
  if (p.Token == tkTerminator) return etSemi;
  // A word keeps the case it is written in; a double-quoted name keeps its quotes.
  if (p.Token != tkIdent && p.Token < BaseTokenCount) return etOther;
  for (const TEndWord& w : kEndWords)
    if (SameText(p.TokenText, w.Word)) return w.Token;
  return etOther;
}

}  // namespace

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

void TLocalSQLParser::SkipStatement() {
  auto state = static_cast<TEndState>(cutEndState_);
  cutEndState_ = esStart;
  while (Token != tkEOF) {
    state = kEndNext[state][EndTokenOf(*this)];
    if (state == esStart) return;  // at the terminator that ends it
    // No trigger: the next terminator ends it, as for every statement.
    if (state == esNormal) {
      SkipUntil({tkEOF, tkTerminator});
      return;
    }
    NextToken();
  }
  cutEndState_ = state;  // cut, or at the end of the text
}

void TLocalSQLParser::MarkDamaged(const std::string& Reason) {
  if (LastStatement == nullptr) return;
  LastStatement->Skip = true;
  LastStatement->SetDamage(Reason);
}

void TLocalSQLParser::Parse() {
  // A statement during which an invalid character was read is cut or damaged: it and the
  // fragment that follows a cut are still added, but marked to skip so that no truncated
  // statement (a DELETE without its WHERE, say) is ever sent. A statement that ends inside
  // a comment never closed is skipped likewise: the server would read the rest of it as
  // comment and run what stands in front. Each is marked with the reason, which a run
  // reports as an error.
  bool previousCut = false;
  std::string cutReason;  // the fragment after a cut is skipped for the same character
  LoadStopped.clear();
  cutEndState_ = esStart;
  int invalidBeforeToken = InvalidCharCount();
  NextToken();
  while (Token != tkEOF) {
    StmtStart = TokenStart;
    const int invalidBefore = InvalidCharCount();
    const int openCommentsBefore = UnterminatedCommentCount();
    TStatementKind kind = skStatement;
    std::string name;
    TObjType objType = otNone;
    TStatementAction action = saNone;
    // A statement that its ";" cuts short before its table name ends there: stepping on
    // would take in the statement after it.
    auto tableStatement = [&](TStatementKind k, TStatementAction a) {
      if (Token != tkTerminator) NextExpect(tkIdent);
      name = TokenText;
      SkipUntil({tkEOF, tkTerminator});
      kind = k;
      objType = otTable;
      action = a;
    };
    // A fragment after a cut inside a trigger is the rest of that trigger, whatever its
    // first word: the default branch goes on with it.
    const bool restOfTrigger = previousCut && cutEndState_ != esStart;
    switch (restOfTrigger ? tkIdent : Token) {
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
          if (Token != tkTerminator) NextToken();
          kind = skBlobFile;
        } else {
          SkipUntil({tkEOF, tkTerminator});
        }
        break;
      default:
        SkipStatement();
        break;
    }
    const bool damaged = InvalidCharCount() != invalidBefore;
    const bool cut = damaged && Token == tkEOF && GetSourceLength() >= Pos;
    const bool unclosed = UnterminatedCommentCount() != openCommentsBefore;
    AddStatement(kind, name, objType, action, "", LastStatement);
    std::string reason;  // why the statement is not to be sent
    if (damaged)
      reason = NotSentText(LastInvalidLine(), InvalidCharMessage(LastInvalidChar()));
    else if (unclosed)
      reason = NotSentText(UnterminatedCommentLine(), "Unterminated comment.");
    else if (previousCut)
      reason = cutReason;
    if (!reason.empty()) MarkDamaged(reason);
    if (cut) cutReason = reason;
    previousCut = cut || (previousCut && Token != tkTerminator);
    invalidBeforeToken = InvalidCharCount();
    ExpectNext(tkTerminator);
  }
  // The token that would have begun a statement is a character that begins no token.
  if (InvalidCharCount() != invalidBeforeToken)
    LoadStopped = "Script not loaded past line " + std::to_string(LastInvalidLine()) + ": " +
                  InvalidCharMessage(LastInvalidChar());
}

std::string TLocalSQLParser::NotSentText(int ALine, const std::string& Why) {
  return "Statement not sent, line " + std::to_string(ALine) + ": " + Why;
}
