// Fuzzes the binding of blob parameters: arbitrary parameter names (offsets and lengths in
// hex, bad digits, ranges past the end) against a small blob file. Every bound parameter is
// checked against a model: a range inside the file gets exactly those bytes, a range past
// the end gets NULL and one counted error, a bad digit fails the statement before it runs,
// and any other name gets the value of OnGetParamValue.
//
// Input: byte 0 holds flags (bit 0: open the blob file first); the rest is a list of
// parameter names separated by '\n'.
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/qvrDBEngine.h"
#include "exec/qvrSQL_Exec.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"

namespace {

constexpr int kBlobSize = 300;
std::string g_dir;
std::string g_blob;
std::vector<std::string> g_names;  // the parameters of the current input
bool g_executed = false;
bool g_blobFile = false;  // the current input opens the blob file first

void Check(bool ok) {
  if (!ok) std::abort();
}

bool IsHex8(std::string_view s) {
  for (unsigned char c : s)
    if (!IsHexDigit(c)) return false;
  return true;
}

// The model of one parameter after binding, with a blob file open.
void CheckParam(const TParam& p, bool blobFile) {
  const std::string& n = p.Name;
  const bool shaped = blobFile && n.size() == 18 && (n[0] == 'H' || n[0] == 'h') && n[9] == '_';
  if (!shaped) {
    Check(!p.IsNull() && p.AsString() == "v");
    return;
  }
  Check(IsHex8(std::string_view(n).substr(1, 8)) && IsHex8(std::string_view(n).substr(10, 8)));
  const std::uint64_t offset = std::stoull(n.substr(1, 8), nullptr, 16);
  const std::uint64_t length = std::stoull(n.substr(10, 8), nullptr, 16);
  // A length of 0 is an empty blob wherever the offset points.
  if (length != 0 && offset + length > g_blob.size()) {
    Check(p.IsNull());
    return;
  }
  Check(!p.IsNull() && p.AsBlob() == (length == 0 ? std::string() : g_blob.substr(offset, length)));
}

class TFuzzQuery : public TQVRQuery {
 public:
  explicit TFuzzQuery(TComponent* AOwner) : TQVRQuery(AOwner) {}
  TStringList* GetSQL() const override { return &sql_; }
  // The parameters appear with the text, as a scanning query would make them.
  TParams* GetParams() const override {
    const std::string text = sql_.Text();
    if (text != scanned_) {
      scanned_ = text;
      params_.Clear();
      if (!text.empty())
        for (const std::string& n : g_names) params_.CreateParam(TFieldType::ftUnknown, n);
    }
    return &params_;
  }
  void ExecSQL() override {
    g_executed = true;
    for (int i = 0; i < params_.Count(); ++i) CheckParam(*params_.Items(i), g_blobFile);
  }

 private:
  mutable TStringList sql_;
  mutable TParams params_;
  mutable std::string scanned_;
};

class TFuzzConnection : public TQVRCustomConnection {
 public:
  TFuzzConnection() : TQVRCustomConnection(nullptr) {}
  bool GetConnected() const override { return true; }
  TQVRQuery* CreateQuery(TComponent* AOwner) override { return new TFuzzQuery(AOwner); }
};

void Init() {
  g_dir = GetTempDir() + "fuzz_blob_params_" + std::to_string(::getpid()) + "/";
  ForceDirectories(g_dir);
  for (int i = 0; i < kBlobSize; ++i) g_blob.push_back(static_cast<char>(i * 7 + 1));
  TFileStream f(g_dir + "blob.bin", fmCreate);
  f.WriteBuffer(g_blob.data(), static_cast<std::int64_t>(g_blob.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (g_dir.empty()) Init();
  if (size == 0) return 0;
  const bool blobFile = (data[0] & 1) != 0;
  g_blobFile = blobFile;
  g_names.clear();
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  while (!rest.empty() && g_names.size() < 16) {
    const std::size_t nl = rest.find('\n');
    g_names.emplace_back(rest.substr(0, nl));
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
  }

  // The connection and the executor are built once per process. A run resets its error
  // count and closes the blob file and the query at its end (checked below); the statements
  // and options go at the end of the input, so nothing of one input reaches the next.
  static TFuzzConnection conn;
  static TSQLExec exec(nullptr);
  exec.SetQVRConnection(&conn);
  exec.ScriptFileName = g_dir + "script.sql";
  int errors = 0;
  exec.OnErrorMessage = [&errors](TObject*, const std::string&) { ++errors; };
  exec.OnGetParamValue = [](TObject*, TParam* p) { p->SetAsString("v"); };
  if (blobFile) exec.AddStatement("BLOBFILE", skBlobFile, "blob.bin", otNone, saNone, "", "");
  exec.AddStatement("insert", skInsert, "", otNone, saNone, "", "");
  g_executed = false;
  exec.Execute();

  // A name shaped like a blob parameter with a bad digit fails the statement unrun.
  bool badDigit = false;
  int pastEnd = 0;
  for (const std::string& n : g_names) {
    std::uint64_t offset = 0, length = 0;
    const TBlobParamName form =
        blobFile ? ParseBlobParamName(n, offset, length) : TBlobParamName::bpNone;
    if (form == TBlobParamName::bpBadDigit) {
      badDigit = true;
      break;
    }
    if (form == TBlobParamName::bpRange && length != 0 && offset + length > g_blob.size())
      ++pastEnd;
  }
  Check(g_executed == !badDigit);
  if (!badDigit) Check(errors == pastEnd);
  if (badDigit) Check(errors >= 1);
  Check(exec.BlobStream() == nullptr && exec.Query() == nullptr);
  // Freed within the input, so that the leak check after each input sees it all freed.
  exec.Clear();
  return 0;
}
