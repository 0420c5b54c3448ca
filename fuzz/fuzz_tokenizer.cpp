// Arbitrary bytes through the scanner: every scan ends, one past the text when it reaches
// its end, and never reads outside it; the in-place scan of a string source leaves the same
// state after every token as the stepwise scan of a stream source. The scan goes on past
// invalid characters, as the reader steps over them, up to the input's 64th. The first byte
// picks the server type, the terminator, the trace switches and whether the stream holds
// 8-bit or 16-bit characters.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/qvrMsgMngr.h"
#include "parser/qvrLocalSQLParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const TServerType types[] = {stNone, stMySQL, stMSSQL, stASE};
  static const char* terminators[] = {";", "go", "\r\ngo", ""};
  // The two parsers are built once per process; what a scan reads or changes is set anew
  // for every input below, so that nothing of one input reaches the next.
  static std::unique_ptr<TLocalSQLParser> parsers[2] = {TCustomParser::Create<TLocalSQLParser>(),
                                                        TCustomParser::Create<TLocalSQLParser>()};
  for (std::uint8_t mode : {0, 1}) {
    TLocalSQLParser& p = *parsers[mode];
    p.SourceMode = mode;
    p.OnErrorMessage = [](TObject*, const std::string&) {};
    p.OnLogNextLine = [](TObject*, const std::string&) {};
    p.ServerType = types[data[0] & 3];
    p.SetTerminator(terminators[(data[0] >> 2) & 3]);
    // The token trace reads only state that the two scans are compared on, so one of them
    // traces; comment and expression logs run in both.
    p.DebugFlags = (data[0] >> 4) & (mode == 0 ? 7 : 6);
    p.WideSource = (data[0] & 0x80) == 0;
    p.Token = 0;
    p.TokenStart = 0;
    p.QuoteChar = 0;
    p.TokenText.clear();
    p.ValueText.clear();
    p.CommentText.clear();
  }
  TLocalSQLParser* parser = parsers[0].get();
  TLocalSQLParser* stepwise = parsers[1].get();
  // The parsers count invalid characters over their whole life; this input's are those
  // counted from here on.
  const int invalidBefore[2] = {parser->InvalidCharCount(), stepwise->InvalidCharCount()};
  auto invalid = [&](int scan) { return parsers[scan]->InvalidCharCount() - invalidBefore[scan]; };
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  parser->SetSource(std::string(text));
  stepwise->SetSource(std::string(text));
  // Every token consumes at least one character.
  const std::size_t limit = text.size() + 2;
  // The token after an invalid character is scanned from its position alone, as at the
  // start of a text, so what follows reaches nothing that the fuzzer does not reach with
  // that part as an input of its own. Each one costs a message in each scan, which made
  // garbled inputs the slowest by far; the scan ends after this many.
  constexpr int kInvalidCharLimit = 64;
  std::size_t tokens = 0;
  do {
    parser->NextToken();
    stepwise->NextToken();
    const TLocalSQLParser &a = *parser, &b = *stepwise;
    if (a.Token != b.Token || a.TokenStart != b.TokenStart || a.Pos != b.Pos || a.Line != b.Line ||
        a.Col != b.Col || a.Ch != b.Ch || a.TokenText != b.TokenText ||
        a.ValueText != b.ValueText || a.CommentText != b.CommentText ||
        parser->TokenName() != stepwise->TokenName())
      std::abort();
    if (++tokens > limit) std::abort();
    if (parser->TokenStart < 1 || parser->TokenStart > static_cast<int>(text.size()) + 1)
      std::abort();
    // Both scans met the same invalid characters of this input.
    if (invalid(0) != invalid(1)) std::abort();
    if (invalid(0) >= kInvalidCharLimit) break;
  } while (parser->Token != 0 || parser->Pos <= static_cast<int>(text.size()));
  // Below the limit every input is scanned to its end, however many invalid characters the
  // inputs before it held.
  if (invalid(0) > kInvalidCharLimit) std::abort();
  if (invalid(0) < kInvalidCharLimit && parser->Pos != static_cast<int>(text.size()) + 1)
    std::abort();
  // The sources and messages are freed within the input, so that the leak check after each
  // input sees every allocation of it freed.
  for (auto& p : parsers) {
    p->SetSource(std::string());
    p->MsgManager()->Clear();
  }
  return 0;
}
