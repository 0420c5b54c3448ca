// A saved scanner position of a parser, with the table scope of one query.
#pragma once

#include <memory>
#include <string>

#include "parser/qvrTokenTypes.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/StringList.h"

class TCustomParser;

class TParseContext : public TObject {
 public:
  // Saves the parser's position at once.
  explicit TParseContext(TCustomParser* AParser);
  ~TParseContext() override;
  std::string ClassName() const override { return "TParseContext"; }

  // Copy the position from and back into the parser; nothing without a parser.
  void Save();
  void Restore();

  TStringList* Tables() const { return tables_.get(); }
  TStringList* Aliases() const { return aliases_.get(); }

  TCustomParser* Parser = nullptr;
  int Line = 0;
  int Col = 0;
  char Ch = 0;
  int Pos = 0;
  TTokenCode Token = 0;
  int TokenStart = 0;
  std::string TokenText;
  bool ResolveColumns = false;

 private:
  std::unique_ptr<TStringList> tables_;
  std::unique_ptr<TStringList> aliases_;
};
