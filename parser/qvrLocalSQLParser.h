// The Local SQL parser: splits a script into statements at the terminator and recognises
// DELETE FROM name, INSERT INTO name, UPDATE name and SET BLOBFILE 'file' by their first
// words; every other statement is a plain statement.
#pragma once

#include "parser/qvrParser.h"

// Codes of the Local SQL words that the statement loop tests.
inline constexpr TTokenCode tkLocalDelete = 77, tkLocalFrom = 99, tkLocalInsert = 116,
                            tkLocalInto = 118, tkLocalSet = 190, tkLocalUpdate = 223;

// Final, so that its scanner calls its scanning steps directly.
class TLocalSQLParser final : public TCustomSQLParser {
 public:
  // Gives the parser the Local SQL words.
  explicit TLocalSQLParser(TSchemaComparer* AOwner) : TCustomSQLParser(AOwner) {
    TLocalSQLParser::InitResWords();
  }
  std::string ClassName() const override { return "TLocalSQLParser"; }

  // A double-quoted string literal reads as an identifier, quotes kept in TokenText.
  void AfterToken() override {
    if (Token != tkString || QuoteChar != '"') return;
    TokenText = "\"" + ValueText + "\"";
    Token = tkIdent;
  }
  void NextToken() override;
  void ScanToken() override;
  bool SkipBlanks() override;
  void InitResWords() override;
  void Parse() override;

  TStatement* LastStatement = nullptr;  // what the sink returned last; not owned
  // Why the last Parse stopped before the end of the text: "Script not loaded past line N: "
  // and the message of the character that begins no token where a statement would begin.
  // Empty when it read the whole text.
  std::string LoadStopped;

 private:
  // Steps to the terminator that ends the statement, or to the end of the text; after a cut
  // it goes on from where the cut left the statement before.
  void SkipStatement();
  // Marks the last statement added to skip, with the reason.
  void MarkDamaged(const std::string& Reason);
  static std::string NotSentText(int ALine, const std::string& Why);

  // Where SkipStatement stood in a trigger (or its head) when a character that begins no
  // token cut the statement: the fragment after the cut goes on to the trigger's END, so
  // no statement of a cut trigger's body stands alone. 0, the start, otherwise.
  std::uint8_t cutEndState_ = 0;
};
