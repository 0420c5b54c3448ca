// The parser framework: TCustomParser owns the tokenizer (the reader with its line and
// column counting, and every scanning step), the word list, the message list of a run and
// the events, loads a script from a string list, a text or a file, records errors with
// their positions and hands each statement to a statement sink. TCustomSQLParser adds SQL
// comments, the terminator, connection options, a scratch column holder and local names.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/qvrTypes.h"
#include "parser/qvrParseContext.h"
#include "parser/qvrResWordList.h"
#include "platform/rtl/Object.h"

class TConnectionOptions;
class TCustomObjs;
class TDbObj;
class TFldData;
class TMsgManager;
class TObjs;
class TSchemaComparer;
class TStatement;
class TStream;
class TMemoryStream;
class TStringList;

// The statement sink: one call per statement; the sink hands back the statement it
// created, or leaves it null.
// Text is a view into the parser's source (SourceBuffer), valid during the call.
using TParserStatementEvent =
    std::function<void(TObject* Sender, std::string_view Text, TStatementKind Kind,
                       const std::string& ObjectName, TObjType ObjectType, TStatementAction Action,
                       const std::string& FieldName, TStatement*& Statement)>;

// A set of object kinds (TObjType codes 0 to 71).
using TObjKinds = std::bitset<72>;
inline TObjKinds ObjKinds(std::initializer_list<TObjType> Kinds) {
  TObjKinds set;
  for (TObjType kind : Kinds)
    if (kind < set.size()) set.set(kind);
  return set;
}

// DebugFlags bits.
inline constexpr std::uint8_t dfTraceTokens = 1, dfLogComments = 2, dfLogExpressions = 4;

class TCustomParser : public TObject {
 public:
  // Every class's constructor gives the parser that class's word list (InitResWords).
  explicit TCustomParser(TSchemaComparer* AOwner);
  ~TCustomParser() override;
  std::string ClassName() const override { return "TCustomParser"; }

  // Creates a parser of class T with the word list of T's InitResWords, also for a class
  // whose constructor does not give it (setting a shared list costs nothing).
  template <class T>
  static std::unique_ptr<T> Create(TSchemaComparer* AOwner = nullptr) {
    std::unique_ptr<T> parser(new T(AOwner));
    parser->InitResWords();
    return parser;
  }

  TSchemaComparer* Owner = nullptr;
  std::string Terminator;
  int TerminatorLength = 0;
  TServerType ServerType = stNone;
  bool WideSource = true;
  std::vector<TParseContext*> Contexts;  // not owned
  int ContextCount = 0;
  bool ProgressEnabled = true;
  std::uint8_t SourceMode = 0;  // 0 string, 1 memory stream, 2 temporary UTF-16 file
  std::string_view Source;      // the text being scanned in mode 0, held by SourceBuffer()
  std::unique_ptr<TStream> Stream;
  char Ch = 0;
  int LineCount = 0;
  int Line = 0;
  int Col = 0;
  int Pos = 0;
  TTokenCode Token = 0;
  int TokenStart = 0;
  int StmtStart = 0;
  std::string FileName;
  std::string TokenText;
  int IntValue = 0;
  std::string ValueText;
  char QuoteChar = 0;
  double FloatValue = 0;
  TCharSet IdentChars;
  std::uint8_t DebugFlags = 0;
  TErrorMessageEvent OnErrorMessage;
  TLogNextLineEvent OnLogNextLine;
  TLogNextLineEvent OnMessage;
  TProgressUpdateEvent OnProgressUpdate;
  TParserStatementEvent OnStatement;
  TObjs* Objs = nullptr;  // not owned

  TMsgManager* MsgManager() const { return msgManager_.get(); }
  // The words of the parser's class, shared by every parser of it and never changed.
  const TResWordList* ResWords() const { return resWords_.get(); }

  // Virtual operations, in slot order.
  virtual void SetServerType(TServerType Value);
  virtual bool CheckTerminator() {
    if (TerminatorLength <= 0) return false;
    // Compared in place against the raw text from the current character on.
    const int from = Pos - 1;
    if (SourceMode == 0) {
      if (from < 1 || from - 1 + TerminatorLength > static_cast<int>(Source.size())) return false;
      if (Source[static_cast<size_t>(from - 1)] != Terminator[0]) return false;
      if (TerminatorLength > 1 &&
          Source.compare(static_cast<size_t>(from - 1), static_cast<size_t>(TerminatorLength),
                         Terminator) != 0)
        return false;
    } else if (!CheckStreamTerminator()) {
      return false;
    }
    Token = tkTerminator;
    for (int i = 0; i < TerminatorLength; ++i) Step();
    return true;
  }
  virtual void DoProgressUpdate();
  virtual void DoLogNextLine(const std::string& Text);
  virtual void DoErrorMessage(const std::string& Text);
  virtual void DoMessage(const std::string& Text);
  virtual void DoStatement(std::string_view Text, TStatementKind Kind,
                           const std::string& ObjectName, TObjType ObjectType,
                           TStatementAction Action, const std::string& FieldName,
                           TStatement*& Statement);
  virtual void AddStatement(TStatementKind Kind, const std::string& ObjectName, TObjType ObjectType,
                            TStatementAction Action, const std::string& FieldName,
                            TStatement*& Statement);
  virtual void GetTokenName(TTokenCode AToken, std::string& Name) {
    Name = resWords_->TokenNameOf(AToken);
  }
  virtual void AddDbObject(TDbObj* Obj, bool OwnsOnReject);
  virtual void Expect(TTokenCode AToken);
  virtual void ExpectNext(TTokenCode AToken);
  virtual void NextExpect(TTokenCode AToken);
  virtual void ParseSizeSpec(TFldData* Field);
  virtual char NextChar();
  virtual char PeekChar();
  virtual char PeekChar2();
  virtual int ReadNumber();
  virtual void ReadQuotedString(std::string& Value);
  virtual void NextToken();
  virtual void ReadIdentifier() {
    if (SourceMode != 0 || !IdentChars.Contains(static_cast<unsigned char>(Ch)) ||
        TokenStart != Pos - 1) {
      ReadIdentifierStepwise();
      return;
    }
    // Identifier characters hold no line feed and no Ctrl-Z: step over them in place.
    const char* s = Source.data();
    const int n = static_cast<int>(Source.size());
    int k = 0;  // identifier characters after the current one
    while (Pos + k <= n && IdentChars.Contains(static_cast<unsigned char>(s[Pos + k - 1]))) ++k;
    TokenText.assign(s + (TokenStart - 1), static_cast<size_t>(k + 1));
    Pos += k;
    Col += k;
    Step();
  }
  virtual void ReadParenthesized(std::string& Text);
  virtual void SkipLine();
  virtual void ScanToken();
  virtual void SkipWhitespace() {
    TokenText.clear();
    SkipBlankChars();
  }
  virtual void AfterToken() {}
  virtual bool SkipBlanks();
  // Gives the parser its class's word list: BaseTokenTable here.
  virtual void InitResWords();
  virtual bool IsWord(std::string_view S);
  virtual void ExpectWord(std::string_view S);
  virtual void ParseScript(TStringList* Script, TCustomObjs* AObjs);
  virtual void ParseFile(const std::string& AFileName, TCustomObjs* AObjs);
  virtual void Parse();
  // Takes the text by value: a text built for the error moves into its message.
  virtual void Error(std::string Msg);
  virtual void GetPositionText(std::string& Text);
  virtual TTokenCode LookupWord() {
    char buf[64];
    const size_t n = TokenText.size();
    if (n > sizeof buf) return tkIdent;
    for (size_t i = 0; i < n; ++i) {
      const char c = TokenText[i];
      buf[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    }
    bool found = false;
    const TTokenCode code = resWords_->FindUpper(std::string_view(buf, n), found);
    return found ? code : tkIdent;
  }
  virtual void GetDefaultTerminator(std::string& Text) { Text = ";"; }
  virtual void MakeComment(const std::string& Text, std::string& Comment) {
    Comment = "/* " + Text + " */";
  }
  // Links all indices, constraints, foreign keys, grants and users of Objs; once per script.
  virtual void ResolveDependencies() {}
  // Parses a whole script text as ParseScript parses its lines, without a string list:
  // the text is taken over (moved) and scanned in place.
  virtual void ParseScriptText(std::string Text, TCustomObjs* AObjs);

  // Dependency linking. Records that Obj depends on Target (through its column Column when
  // that is set), once; a view on a table's column also depends on the table's domains.
  void AddDepend(TDbObj* Obj, TDbObj* Target, const std::string& Column);
  // Links Obj to the object called Name among Kinds, never to itself.
  void LinkDepend(TDbObj* Obj, const std::string& Name, const TObjKinds& Kinds);

  void SetTerminator(std::string_view Value);
  void SetSource(std::string Text);
  // The buffer that holds the mode-0 source; statements handed to the sink may share it.
  const std::shared_ptr<const std::string>& SourceBuffer() const { return sourceStore_; }
  void GetText(int From, int Count, std::string& Text);
  int GetSourceLength() const {
    return SourceMode == 0 ? static_cast<int>(Source.size()) : StreamLength();
  }
  // The display name of the code the last token was scanned with (empty before the first
  // token; an end of text leaves it as it was). Built on first read: most tokens are never
  // asked for their name.
  const std::string& TokenName() {
    if (!tokenNameBuilt_) {
      GetTokenName(tokenNameCode_, tokenName_);
      tokenNameBuilt_ = true;
    }
    return tokenName_;
  }
  int GetColumn() const { return Col - 1; }
  int GetLine() const { return Line; }
  // The number of invalid characters reported so far.
  int InvalidCharCount() const { return invalidChars_; }
  // The last invalid character reported and the line it stands on.
  char LastInvalidChar() const { return lastInvalidChar_; }
  int LastInvalidLine() const { return lastInvalidLine_; }
  // "Invalid char in source text: " and the character in double quotes, with a full stop.
  static const std::string& InvalidCharMessage(char c);

 protected:
  // The reader: one step of NextChar, inline for the scanning loops.
  char Step() {
    char c;
    if (SourceMode == 0) {
      if (static_cast<size_t>(Pos) > Source.size()) {
        Ch = 0;
        return 0;
      }
      c = Source[static_cast<size_t>(Pos) - 1];
    } else {
      if (AtEnd()) {
        Ch = 0;
        return 0;
      }
      Ch = 0;
      c = CharAt(Pos);
    }
    if (c == '\n') {
      Ch = 0;
      StepLine();
    }
    if (c == 26) c = ' ';
    ++Pos;
    ++Col;
    Ch = c;
    return c;
  }
  // No character is left to read.
  bool AtEnd() const { return GetSourceLength() < Pos; }
  // The character at 1-based index i, #0 outside the text.
  char CharAt(int i) const {
    if (SourceMode == 0)
      return (i >= 1 && i <= static_cast<int>(Source.size())) ? Source[i - 1] : '\0';
    return StreamCharAt(i);
  }
  void StepLine();
  // ReadIdentifier character by character, as the stream modes need it.
  void ReadIdentifierStepwise();
  // The terminator check of the stream modes.
  bool CheckStreamTerminator();
  // Steps over TAB, LF, CR and space; true when it stepped over any.
  bool SkipBlankChars() {
    bool skipped = false;
    while (Ch == ' ' || Ch == '\t' || Ch == '\n' || Ch == '\r') {
      Step();
      skipped = true;
    }
    return skipped;
  }
  // The bodies of NextToken and ScanToken over the parser's class (qvrParserScanImpl.h).
  template <class P>
  static void NextTokenOf(P& p);
  template <class P>
  static void ScanTokenOf(P& p);
  // The word list of the tables' entries, added in order (the first of two equal words
  // keeps its code); built by the first call of each class, then shared.
  static std::shared_ptr<const TResWordList> MakeResWords(
      std::initializer_list<std::span<const TResWordSymb>> Tables);
  void SetResWords(std::shared_ptr<const TResWordList> Words) { resWords_ = std::move(Words); }
  // Records the code whose display name TokenName gives from now on.
  void SetTokenNameCode(TTokenCode Code) {
    tokenNameCode_ = Code;
    tokenNameBuilt_ = false;
  }
  void ReportInvalidChar(char c);
  // The comparer of the origin of Objs, or null.
  TSchemaComparer* OwningComparer() const;
  void TraceToken();
  // Records an error at the given position instead of the current one.
  void ErrorAt(const std::string& Msg, int ALine, int ACol);
  // Sets up the scan of a text already in list-text form (every line ended by CR LF).
  void BeginText(std::string Text, int Lines, TCustomObjs* AObjs);
  void SetObjs(TCustomObjs* AObjs);
  // The trimmed source from Start up to TokenStart; a view into the source in mode 0, else
  // into a scratch text that the next call replaces.
  std::string_view SourceSlice(int Start);
  // Takes Text over as the mode-0 source.
  void StoreSource(std::string Text);
  void ClearSource();

 private:
  // The stream mode's reads, inline for the memory stream of SetSource (every step reads a
  // character and the length); any other stream goes through the Slow forms.
  char StreamCharAt(int i) const {
    if (memData_ == nullptr || Stream.get() != memStream_) return StreamCharAtSlow(i);
    const size_t width = static_cast<size_t>(CharWidth());
    const size_t at = static_cast<size_t>(i - 1) * width;
    if (i < 1 || at + width > memData_->size()) return 0;
    const char* unit = memData_->data() + at;
    if (width == 1 || unit[1] == 0) return unit[0];
    return WideUnitToAnsi(unit);
  }
  int StreamLength() const {
    if (memData_ == nullptr || Stream.get() != memStream_) return StreamLengthSlow();
    return static_cast<int>(memData_->size() / static_cast<size_t>(CharWidth()));
  }
  char StreamCharAtSlow(int i) const;
  int StreamLengthSlow() const;
  // The two bytes of a 16-bit unit as an 8-bit character.
  static char WideUnitToAnsi(const char* Unit);
  // Replaces Stream by S. Memory is S itself when it is the memory stream SetSource made,
  // else null; the parser changes Stream only here, so memStream_ never outlives it.
  void SetStream(std::unique_ptr<TStream> S, const TMemoryStream* Memory = nullptr);
  int CharWidth() const { return WideSource ? 2 : 1; }

  std::string tokenName_;
  TTokenCode tokenNameCode_ = 0;
  bool tokenNameBuilt_ = true;  // the empty name before the first token
  std::shared_ptr<const std::string> sourceStore_;
  // The memory stream SetSource made for the stream mode, kept while it is Stream (see
  // SetStream): the stepwise reads take its bytes directly instead of seeking and reading
  // for every step.
  const TStream* memStream_ = nullptr;
  const std::string* memData_ = nullptr;  // the bytes of memStream_, read in place
  std::string sliceScratch_;
  // TraceToken's line and name, kept so that tracing every token allocates nothing.
  std::string traceLine_, traceName_;
  std::unique_ptr<TMsgManager> msgManager_;
  std::shared_ptr<const TResWordList> resWords_;
  int invalidChars_ = 0;
  char lastInvalidChar_ = 0;
  int lastInvalidLine_ = 0;
  std::string tempFile_;  // the private temporary file of mode 2
};

class TCustomSQLParser : public TCustomParser {
 public:
  explicit TCustomSQLParser(TSchemaComparer* AOwner);
  ~TCustomSQLParser() override;
  std::string ClassName() const override { return "TCustomSQLParser"; }

  std::string CommentText;

  TConnectionOptions* Options() const { return options_.get(); }
  TFldData* ScratchField() const { return scratchField_.get(); }
  TStringList* LocalNames() const { return localNames_.get(); }
  // The number of block comments so far that the text ended before they were closed.
  int UnterminatedCommentCount() const { return unterminatedComments_; }
  // The line on which the last of them opens.
  int UnterminatedCommentLine() const { return unterminatedCommentLine_; }

  void ScanToken() override;
  bool SkipBlanks() override;
  void ParseScript(TStringList* Script, TCustomObjs* AObjs) override;
  void ParseScriptText(std::string Text, TCustomObjs* AObjs) override;
  void ResolveDependencies() override;

  // Virtual operations added here, in slot order.
  virtual bool ReadComment();
  virtual void SkipUntil(std::initializer_list<TTokenCode> Tokens);
  virtual void GetSourceFrom(int Start, std::string& Text);
  // Resolves a column reference met in a query against the query scopes in Contexts;
  // TableName may be empty, an alias or a table name, ColumnName may be "*".
  virtual void LinkColumn(TDbObj* Obj, const std::string& TableName, const std::string& ColumnName);
  virtual void TranslateName(const std::string& Name, std::string& Result) { Result = Name; }
  virtual void ReservedHook1() {}
  virtual void ReservedHook2() {}

 protected:
  template <class P>
  static bool SkipBlanksOf(P& p);
  template <class P>
  static void SQLScanTokenOf(P& p);

 private:
  void CopyOptionsToObjs();
  // Linking helpers: the table name an alias or name stands for in the scopes (empty when
  // no scope has it), the table, view or procedure of a name, and Name qualified by the
  // schema or owner where the server type keys tables so.
  std::string ResolveTableName(const std::string& Name) const;
  TDbObj* FindTableLike(const std::string& Name) const;
  std::string QualifiedTableName(const std::string& Schema, const std::string& Owner,
                                 const std::string& Name) const;
  void LinkTableAndColumns(TDbObj* Obj, const std::string& TableName, TStringList* Columns);
  // ReadComment's step over a run of plain comment bytes in mode 0, appending them.
  void TakeCommentRun(bool Block);

  std::unique_ptr<TConnectionOptions> options_;
  std::unique_ptr<TFldData> scratchField_;
  std::unique_ptr<TStringList> localNames_;
  int unterminatedComments_ = 0;
  int unterminatedCommentLine_ = 0;
};
