// Arbitrary bytes through the scanner: every scan ends, with the end position one past the
// text, and never reads outside it. The first byte picks the server type and terminator.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "parser/qvrLocalSQLParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const TServerType types[] = {stNone, stMySQL, stMSSQL, stASE};
  static const char* terminators[] = {";", "go", "\r\ngo", ""};
  auto parser = TCustomParser::Create<TLocalSQLParser>();
  parser->OnErrorMessage = [](TObject*, const std::string&) {};
  parser->ServerType = types[data[0] & 3];
  parser->SetTerminator(terminators[(data[0] >> 2) & 3]);
  parser->DebugFlags = (data[0] >> 4) & 7;
  parser->OnLogNextLine = [](TObject*, const std::string&) {};
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  parser->SetSource(text);
  // Every token consumes at least one character.
  const std::size_t limit = text.size() + 2;
  std::size_t tokens = 0;
  do {
    parser->NextToken();
    if (++tokens > limit) std::abort();
    if (parser->TokenStart < 1 || parser->TokenStart > static_cast<int>(text.size()) + 1)
      std::abort();
  } while (parser->Token != 0 || parser->Pos <= static_cast<int>(text.size()));
  if (parser->Pos != static_cast<int>(text.size()) + 1) std::abort();
  return 0;
}
