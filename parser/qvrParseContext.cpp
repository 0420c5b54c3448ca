// Saving and restoring a parser's scanner position.
#include "parser/qvrParseContext.h"

#include "parser/qvrParser.h"

TParseContext::TParseContext(TCustomParser* AParser)
    : Parser(AParser),
      tables_(std::make_unique<TStringList>()),
      aliases_(std::make_unique<TStringList>()) {
  // Taken at once, so a caller can read ahead right after construction: Expect does so after a
  // sign and calls Restore when the wanted number does not follow.
  Save();
}

TParseContext::~TParseContext() = default;

void TParseContext::Save() {
  if (!Parser) return;
  Line = Parser->Line;
  Col = Parser->Col;
  Pos = Parser->Pos;
  Ch = Parser->Ch;
  Token = Parser->Token;
  TokenStart = Parser->TokenStart;
  TokenText = Parser->TokenText;
}

void TParseContext::Restore() {
  // The saved copy is left unchanged, so Restore can be repeated.
  if (!Parser) return;
  Parser->Line = Line;
  Parser->Col = Col;
  Parser->Pos = Pos;
  Parser->Ch = Ch;
  Parser->Token = Token;
  Parser->TokenStart = TokenStart;
  Parser->TokenText = TokenText;
}
