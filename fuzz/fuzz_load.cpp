// Arbitrary bytes loaded as a script through TLocalSQLExec::LoadFromStream: the load ends,
// and every statement it produced has text (or is a comment) and the default terminator.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/qvrMsgMngr.h"
#include "exec/qvrLocalSQLExec.h"
#include "platform/rtl/Streams.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The executor is built once per process: every load empties the statement list and the
  // messages itself and parses with a parser and a structure of its own.
  static TLocalSQLExec exec(nullptr);
  exec.OnErrorMessage = [](TObject*, const std::string&) {};
  TMemoryStream stream;
  if (size > 0) stream.WriteBuffer(data, static_cast<std::int64_t>(size));
  stream.SetPosition(0);
  exec.LoadFromStream(&stream);
  for (const TStatement* st : exec.Statements) {
    if (st->Lines.Count() == 0) std::abort();
    if (st->Terminator != ";\r\n") std::abort();
  }
  if (exec.Parser() != nullptr) std::abort();
  // What the load made is freed within the input, so that the leak check after each input
  // still sees every allocation of it freed.
  exec.Clear();
  exec.Messages()->Clear();
  return 0;
}
