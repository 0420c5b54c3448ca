// Feeds arbitrary bytes to a query as its SQL text with the parameter check on, then reads
// the parameter list: the scan must end, stay inside the text and find only names that occur
// in it after a colon.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/bde/ParamScanner.h"
#include "platform/bde/Query.h"
#include "platform/rtl/StringList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact-size copy, so the sanitizer catches any read past the end.
  std::string text(reinterpret_cast<const char*>(data), size);
  TQuery query(nullptr);
  query.SetParamCheck(true);
  query.SQL()->SetText(text);
  TParams* params = query.Params();
  const std::string sent = query.SQL()->Text();
  for (int i = 0; i < params->Count(); ++i) {
    const std::string& name = params->Items(i)->Name;
    if (name.empty() || sent.find(":" + name) == std::string::npos) std::abort();
  }
  for (const std::string& name : ScanParamNames(text))
    if (name.empty() || name.size() >= size) std::abort();
  return 0;
}
