// The parser framework: construction, events, error recording with positions, expected
// tokens, the statement sink, and loading a script from a string list, a text or a file in
// one of the three source modes.
#include "parser/qvrParser.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "core/qvrDBOptions.h"
#include "core/qvrMsgMngr.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema/qvrSchemaComparer.h"

namespace {

// A 16-bit unit as an 8-bit (Windows-1252) character; '?' when it has none.
char UnitToAnsi(std::uint16_t u) {
  if (u < 0x100) return static_cast<char>(u);
  static constexpr std::uint16_t specials[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  for (int i = 0; i < 32; ++i)
    if (specials[i] == u) return static_cast<char>(0x80 + i);
  return '?';
}

// The text in string-list text form: every line break CR LF and every line, the last one
// included, ended by one. Text already in that form is taken over as it is; other text is
// widened in place, from its end backwards, so that a buffer read with room to spare
// (TStream::ReadAllWithRoomToWiden) is never copied.
std::string ToListText(std::string text) {
  if (text.empty()) return text;
  const size_t n = text.size();
  const char* s = text.data();
  // Each lone LF and each lone CR grows by one byte; a text without a final break by two.
  size_t crs = 0, lfs = 0, pairs = 0;
  for (size_t i = 0; i < n; ++i) {
    crs += s[i] == '\r';
    lfs += s[i] == '\n';
  }
  for (const char* p = s; (p = static_cast<const char*>(std::memchr(p, '\n', s + n - p))); ++p)
    pairs += p > s && p[-1] == '\r';
  const bool endsWithBreak = s[n - 1] == '\n' || s[n - 1] == '\r';
  const size_t extra = (lfs - pairs) + (crs - pairs) + (endsWithBreak ? 0 : 2);
  if (extra == 0) return text;

  text.resize(n + extra);  // within the room of a widening read: no copy
  char* d = text.data();
  size_t r = n;          // the source bytes [0, r) are still to be placed
  size_t w = n + extra;  // the result below w is still to be written
  if (!endsWithBreak) {
    d[--w] = '\n';
    d[--w] = '\r';
  }
  // Once w meets r, the rest before them is already where it belongs.
  while (w > r) {
    // The bytes after the last break before r move up as one block.
    const void* lf = memrchr(d, '\n', r);
    const size_t from = lf ? static_cast<size_t>(static_cast<const char*>(lf) - d) + 1 : 0;
    const void* cr = memrchr(d + from, '\r', r - from);
    const size_t start = cr ? static_cast<size_t>(static_cast<const char*>(cr) - d) + 1 : from;
    std::memmove(d + w - (r - start), d + start, r - start);
    w -= r - start;
    r = start;
    if (r == 0) break;
    // The break before them: CR LF, a lone LF or a lone CR, each written as CR LF.
    r -= d[r - 1] == '\n' && r >= 2 && d[r - 2] == '\r' ? 2 : 1;
    d[--w] = '\n';
    d[--w] = '\r';
  }
  return text;
}

int CountLineFeeds(std::string_view s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

}  // namespace

// ---------------------------------------------------------------- construction

TCustomParser::TCustomParser(TSchemaComparer* AOwner)
    : Owner(AOwner),
      IdentChars("$0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz"),
      msgManager_(std::make_unique<TMsgManager>()) {
  // A comparer's parser files into the structure of the side being parsed.
  if (Owner && Owner->ParseOrigin) Objs = dynamic_cast<TObjs*>(Owner->ParseOrigin->Structure);
  // A descendant with words of its own replaces this list in its constructor.
  TCustomParser::InitResWords();
  SetTerminator(";");
}

TCustomParser::~TCustomParser() {
  Stream.reset();
  if (!tempFile_.empty()) DeleteFile(tempFile_);
}

void TCustomParser::InitResWords() {
  static const std::shared_ptr<const TResWordList> words = MakeResWords({BaseTokenTable});
  SetResWords(words);
}

std::shared_ptr<const TResWordList> TCustomParser::MakeResWords(
    std::initializer_list<std::span<const TResWordSymb>> Tables) {
  auto words = std::make_shared<TResWordList>();
  for (std::span<const TResWordSymb> table : Tables)
    for (const TResWordSymb& entry : table) words->AddWord(entry.Word, entry.Token);
  words->BuildIndex();  // from here on the list is only read, from any thread
  return words;
}

void TCustomParser::SetTerminator(std::string_view Value) {
  Terminator = std::string(Value);
  TerminatorLength = static_cast<int>(Terminator.size());
}

void TCustomParser::SetServerType(TServerType Value) {
  ServerType = Value;
  if (Objs) Objs->SetServerType(Value);
}

void TCustomParser::AddDbObject(TDbObj* Obj, bool OwnsOnReject) {
  if (Owner) {
    Owner->AddParsedObject(Obj);
    return;
  }
  if (Objs) {
    Objs->AddObject(Obj, OwnsOnReject);
    return;
  }
  if (OwnsOnReject) delete Obj;
}

// ---------------------------------------------------------------- events

TSchemaComparer* TCustomParser::OwningComparer() const {
  return Objs && Objs->Origin ? Objs->Origin->Comparer : nullptr;
}

void TCustomParser::DoProgressUpdate() {
  if (!ProgressEnabled) return;
  if (OnProgressUpdate) {
    OnProgressUpdate(this, Line, LineCount);
    return;
  }
  // Without a handler of its own the parser reports to the comparer of its structure.
  TSchemaComparer* comparer = OwningComparer();
  if (comparer && comparer->OnProgressUpdate) comparer->OnProgressUpdate(comparer, Line, LineCount);
}

void TCustomParser::DoLogNextLine(const std::string& Text) {
  if (OnLogNextLine) {
    OnLogNextLine(this, Text);
    return;
  }
  // Without a handler of its own the parser logs to the comparer of its structure.
  TSchemaComparer* comparer = OwningComparer();
  if (comparer && comparer->OnLogNextLine) comparer->OnLogNextLine(comparer, Text);
}

void TCustomParser::DoErrorMessage(const std::string& Text) {
  if (OnErrorMessage) {
    OnErrorMessage(this, Text);
    return;
  }
  ShowMsg("Error: " + Text);
}

void TCustomParser::DoMessage(const std::string& Text) {
  if (OnMessage) OnMessage(this, Text);
}

void TCustomParser::DoStatement(std::string_view Text, TStatementKind Kind,
                                const std::string& ObjectName, TObjType ObjectType,
                                TStatementAction Action, const std::string& FieldName,
                                TStatement*& Statement) {
  if (OnStatement)
    OnStatement(this, Text, Kind, ObjectName, ObjectType, Action, FieldName, Statement);
}

void TCustomParser::AddStatement(TStatementKind Kind, const std::string& ObjectName,
                                 TObjType ObjectType, TStatementAction Action,
                                 const std::string& FieldName, TStatement*& Statement) {
  Statement = nullptr;
  DoStatement(SourceSlice(StmtStart), Kind, ObjectName, ObjectType, Action, FieldName, Statement);
}

namespace {

// The view without its leading and trailing bytes <= 0x20, as Trim strips them.
std::string_view TrimView(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 0x20) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20) --e;
  return s.substr(b, e - b);
}

}  // namespace

std::string_view TCustomParser::SourceSlice(int Start) {
  const int count = TokenStart - Start;
  if (count <= 0) return {};
  if (SourceMode == 0) {
    const size_t from = static_cast<size_t>(Start < 1 ? 0 : Start - 1);
    if (from >= Source.size()) return {};
    return TrimView(Source.substr(from, static_cast<size_t>(count)));
  }
  GetText(Start, count, sliceScratch_);
  return TrimView(sliceScratch_);
}

void TCustomParser::StoreSource(std::string Text) {
  auto store = std::make_shared<const std::string>(std::move(Text));
  Source = *store;
  sourceStore_ = std::move(store);
}

void TCustomParser::ClearSource() {
  Source = {};
  sourceStore_.reset();
}

// ---------------------------------------------------------------- errors

void TCustomParser::GetPositionText(std::string& Text) {
  Text = "\r\nScript: " + FileName + " Line:" + IntToStr(Line) + " Pos:" + IntToStr(Col) + "\r\n";
}

void TCustomParser::Error(std::string Msg) {
  if (!MsgManager()->HasErrors()) {
    std::string position;
    GetPositionText(position);
    DoErrorMessage(Msg + position);
  }
  MsgManager()->AddMessage(std::move(Msg), FileName, GetColumn(), GetLine(), 2);
}

void TCustomParser::ErrorAt(const std::string& Msg, int ALine, int ACol) {
  const int line = Line, col = Col;
  Line = ALine;
  Col = ACol;
  Error(Msg);
  Line = line;
  Col = col;
}

void TCustomParser::Expect(TTokenCode AToken) {
  std::string msg = "Missing: ";
  if ((AToken == tkFloat || AToken == tkInteger) && (Token == tkMinus || Token == tkPlus)) {
    const std::string sign = Token == tkMinus ? "-" : "+";
    TParseContext context(this);
    NextToken();
    if (Token == AToken)
      ValueText = sign + ValueText;
    else
      context.Restore();
  }
  if (Token == AToken) return;
  std::string expected, found;
  if (AToken == tkTerminator)
    expected = "<TERM>";
  else
    GetTokenName(AToken, expected);
  GetTokenName(Token, found);
  // Built in one buffer: a garbled script reports this for nearly every statement.
  const bool withText = Token == tkIdent;
  msg.reserve(msg.size() + expected.size() + found.size() + 5 + (withText ? TokenText.size() : 0));
  msg += expected;
  msg += " (";
  msg += found;
  if (withText) {
    msg += ": ";
    msg += TokenText;
  }
  msg += ')';
  Error(std::move(msg));
}

void TCustomParser::ExpectNext(TTokenCode AToken) {
  Expect(AToken);
  NextToken();
}

void TCustomParser::NextExpect(TTokenCode AToken) {
  NextToken();
  Expect(AToken);
}

void TCustomParser::ExpectWord(std::string_view S) {
  if (Token == tkIdent && AnsiUpperCase(TokenText) == AnsiUpperCase(S)) return;
  Error("Must be: " + AnsiUpperCase(S));
}

void TCustomParser::ParseSizeSpec(TFldData* Field) {
  // Without a holder the size is still read past, only not stored.
  int precision = 9, scale = 0;
  bool hasScale = true;
  if (Token == tkLParen) {
    Expect(tkLParen);
    NextExpect(tkInteger);
    precision = IntValue;
    NextToken();
    hasScale = Token == tkComma;
    if (hasScale) {
      NextExpect(tkInteger);
      scale = IntValue;
      NextToken();
    }
    ExpectNext(tkRParen);
  }
  if (!Field) return;
  Field->Precision = precision;
  if (hasScale) Field->Scale = scale;
}

// ---------------------------------------------------------------- the source

void TCustomParser::SetStream(std::unique_ptr<TStream> S, const TMemoryStream* Memory) {
  Stream = std::move(S);
  memStream_ = Memory;
  memData_ = Memory ? &Memory->Data() : nullptr;
}

int TCustomParser::StreamLengthSlow() const {
  if (!Stream) return 0;
  return static_cast<int>(Stream->Size() / CharWidth());
}

char TCustomParser::WideUnitToAnsi(const char* Unit) {
  const auto lo = static_cast<unsigned char>(Unit[0]);
  const auto hi = static_cast<unsigned char>(Unit[1]);
  return UnitToAnsi(static_cast<std::uint16_t>(lo | hi << 8));
}

void TCustomParser::GetText(int From, int Count, std::string& Text) {
  Text.clear();
  if (Count <= 0) return;
  if (SourceMode == 0) {
    const int from = From < 1 ? 1 : From;
    if (from > static_cast<int>(Source.size())) return;
    Text.assign(Source, static_cast<size_t>(from - 1), static_cast<size_t>(Count));
    return;
  }
  if (!Stream || From < 1) return;
  const int width = CharWidth();
  std::string bytes(static_cast<size_t>(Count) * width, '\0');
  Stream->SetPosition(static_cast<std::int64_t>(From - 1) * width);
  Stream->Read(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  Text.resize(static_cast<size_t>(Count));
  for (int i = 0; i < Count; ++i) {
    Text[i] = width == 1 ? bytes[i] : WideUnitToAnsi(&bytes[2 * i]);
  }
  Stream->SetPosition(static_cast<std::int64_t>(Pos - 1) * width);
}

char TCustomParser::StreamCharAtSlow(int i) const {
  if (i < 1 || i > GetSourceLength()) return 0;
  // GetText of one character, without its scratch strings.
  const int width = CharWidth();
  char bytes[2] = {0, 0};
  Stream->SetPosition(static_cast<std::int64_t>(i - 1) * width);
  Stream->Read(bytes, width);
  Stream->SetPosition(static_cast<std::int64_t>(Pos - 1) * width);
  return width == 1 ? bytes[0] : WideUnitToAnsi(bytes);
}

void TCustomParser::SetSource(std::string Text) {
  if (SourceMode == 0) {
    StoreSource(std::move(Text));
  } else {
    // Written at the width it is read with, so that the scan reads the text back.
    auto stream = std::make_unique<TMemoryStream>();
    if (WideSource) {
      std::string wide(Text.size() * 2, '\0');
      for (size_t i = 0; i < Text.size(); ++i) wide[2 * i] = Text[i];
      stream->WriteBuffer(wide.data(), static_cast<std::int64_t>(wide.size()));
    } else {
      stream->WriteBuffer(Text.data(), static_cast<std::int64_t>(Text.size()));
    }
    stream->SetPosition(0);
    const TMemoryStream* memory = stream.get();
    SetStream(std::move(stream), memory);
  }
  Pos = 1;
  Line = 1;
  Col = 1;
  Ch = 0;
  NextChar();
}

void TCustomParser::SetObjs(TCustomObjs* AObjs) {
  if (AObjs && !dynamic_cast<TObjs*>(AObjs)) throw EInvalidCast();
  Objs = static_cast<TObjs*>(AObjs);
}

// ---------------------------------------------------------------- loading

void TCustomParser::BeginText(std::string Text, int Lines, TCustomObjs* AObjs) {
  SetObjs(AObjs);
  SetSource(std::move(Text));
  LineCount = Lines;
  DoProgressUpdate();
  DoLogNextLine("Parse Script: " + FileName);
}

void TCustomParser::ParseScript(TStringList* Script, TCustomObjs* AObjs) {
  SetObjs(AObjs);
  std::string text = Script ? AdjustLineBreaks(Script->Text()) : std::string();
  BeginText(std::move(text), Script ? Script->Count() : 0, AObjs);
  Parse();
  SetStream(nullptr);
}

void TCustomParser::ParseScriptText(std::string Text, TCustomObjs* AObjs) {
  SetObjs(AObjs);
  std::string text = ToListText(std::move(Text));
  const int lines = CountLineFeeds(text);
  BeginText(std::move(text), lines, AObjs);
  Parse();
  SetStream(nullptr);
}

void TCustomParser::ParseFile(const std::string& AFileName, TCustomObjs* AObjs) {
  SetObjs(AObjs);
  SetStream(nullptr);
  ClearSource();
  LineCount = 0;
  {
    TFileStream file(AFileName, fmOpenRead | fmShareDenyNone);
    if (SourceMode == 2) {
      // A private temporary file, never a fixed name in the working folder.
      std::string name = GetTempDir() + "qvrscriptXXXXXX";
      const int fd = mkstemp(name.data());
      if (fd < 0) throw EFCreateError("Cannot create file \"" + name + "\".");
      close(fd);
      tempFile_ = name;
      SetStream(std::make_unique<TFileStream>(tempFile_, fmCreate));
      std::string block(10240, '\0');
      for (;;) {
        const std::int64_t got = file.Read(block.data(), 10240);
        std::string_view bytes(block.data(), static_cast<size_t>(got));
        LineCount += CountLineFeeds(bytes);
        const std::string text = AdjustLineBreaks(bytes);
        std::string wide(text.size() * 2, '\0');
        for (size_t i = 0; i < text.size(); ++i) wide[2 * i] = text[i];
        Stream->WriteBuffer(wide.data(), static_cast<std::int64_t>(wide.size()));
        if (got < 10240) break;
      }
    } else if (SourceMode == 0) {
      std::string bytes = file.ReadAll();
      if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
          static_cast<unsigned char>(bytes[1]) == 0xFE) {
        const size_t units = bytes.size() / 2 - 1;
        std::string text(units, '\0');
        for (size_t i = 0; i < units; ++i) text[i] = WideUnitToAnsi(&bytes[2 + 2 * i]);
        StoreSource(std::move(text));
      } else {
        StoreSource(std::move(bytes));
      }
      LineCount = CountLineFeeds(Source);
    }
  }
  if (Stream) Stream->SetPosition(0);
  Pos = 1;
  Line = 1;
  Col = 1;
  Ch = 0;
  NextChar();
  DoProgressUpdate();
  DoLogNextLine("Parse file: " + AFileName);
  Parse();
  if (SourceMode == 1 || SourceMode == 2) {
    SetStream(nullptr);
  }
  if (!tempFile_.empty()) {
    DeleteFile(tempFile_);
    tempFile_.clear();
  }
  if (SourceMode == 0) ClearSource();
}

void TCustomParser::Parse() {
  do {
    NextToken();
  } while (Token != tkEOF);
}

// ---------------------------------------------------------------- TCustomSQLParser

TCustomSQLParser::TCustomSQLParser(TSchemaComparer* AOwner)
    : TCustomParser(AOwner),
      options_(std::make_unique<TConnectionOptions>()),
      scratchField_(std::make_unique<TFldData>(Objs, nullptr)),
      localNames_(std::make_unique<TStringList>()) {
  ContextCount = 0;
}

TCustomSQLParser::~TCustomSQLParser() {
  localNames_.reset();
  scratchField_.reset();
  options_.reset();
}

void TCustomSQLParser::CopyOptionsToObjs() {
  if (Objs) Objs->ConnectionOptions()->Assign(Options());
}

void TCustomSQLParser::ParseScript(TStringList* Script, TCustomObjs* AObjs) {
  TCustomParser::ParseScript(Script, AObjs);
  CopyOptionsToObjs();
}

void TCustomSQLParser::ParseScriptText(std::string Text, TCustomObjs* AObjs) {
  TCustomParser::ParseScriptText(std::move(Text), AObjs);
  CopyOptionsToObjs();
}

void TCustomSQLParser::SkipUntil(std::initializer_list<TTokenCode> Tokens) {
  auto inSet = [&] {
    for (TTokenCode t : Tokens)
      if (t == Token) return true;
    return false;
  };
  while (!inSet() && Token != tkEOF) NextToken();
}

void TCustomSQLParser::GetSourceFrom(int Start, std::string& Text) {
  Text = SourceSlice(Start);
}
