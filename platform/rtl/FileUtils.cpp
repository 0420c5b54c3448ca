// File-name helpers that accept "/" and "\" as separators, and file helpers on POSIX calls.
#include "platform/rtl/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

namespace {

// Index of the last separator, npos when there is none.
std::size_t LastDelimiter(std::string_view fileName) {
  for (std::size_t i = fileName.size(); i > 0; --i)
    if (IsPathDelimiter(static_cast<unsigned char>(fileName[i - 1]))) return i - 1;
  return std::string_view::npos;
}

}  // namespace

bool FileExists(const std::string& fileName) {
  struct stat st {};
  return !fileName.empty() && ::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& dirName) {
  struct stat st {};
  return !dirName.empty() && ::stat(dirName.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DeleteFile(const std::string& fileName) {
  // unlink, not remove: remove would delete an empty folder too.
  return !fileName.empty() && ::unlink(fileName.c_str()) == 0;
}

bool ForceDirectories(const std::string& dirName) {
  if (dirName.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(dirName), ec);
  return DirectoryExists(dirName);
}

std::string ExtractFilePath(std::string_view fileName) {
  const std::size_t at = LastDelimiter(fileName);
  return at == std::string_view::npos ? std::string() : std::string(fileName.substr(0, at + 1));
}

std::string ExtractFileDir(std::string_view fileName) {
  std::string path = ExtractFilePath(fileName);
  // Keep a lone root ("/") and a doubled separator ("//") whole.
  if (path.size() > 1 && !IsPathDelimiter(static_cast<unsigned char>(path[path.size() - 2])))
    path.pop_back();
  return path;
}

std::string ExtractFileName(std::string_view fileName) {
  const std::size_t at = LastDelimiter(fileName);
  return std::string(at == std::string_view::npos ? fileName : fileName.substr(at + 1));
}

std::string ExtractFileExt(std::string_view fileName) {
  const std::size_t dot = fileName.find_last_of('.');
  if (dot == std::string_view::npos) return {};
  const std::size_t sep = LastDelimiter(fileName);
  if (sep != std::string_view::npos && sep > dot) return {};
  return std::string(fileName.substr(dot));
}

std::string IncludeTrailingPathDelimiter(std::string_view dir) {
  std::string out(dir);
  // An empty folder stays empty: it means the current folder, not the root.
  if (!out.empty() && !IsPathDelimiter(static_cast<unsigned char>(out.back()))) out += '/';
  return out;
}

std::string ReadFileToString(const std::string& fileName) {
  TFileStream stream(fileName, fmOpenRead | fmShareDenyNone);
  std::string data(static_cast<std::size_t>(stream.Size()), '\0');
  stream.ReadBuffer(data.data(), static_cast<std::int64_t>(data.size()));
  // Files whose size stat does not report (pipes, /proc) still read whole.
  char buf[4096];
  for (std::int64_t n; (n = stream.Read(buf, sizeof buf)) > 0;)
    data.append(buf, static_cast<std::size_t>(n));
  return data;
}

std::string GetTempDir() {
  const char* dir = std::getenv("TMPDIR");
  return IncludeTrailingPathDelimiter(dir != nullptr && *dir != '\0' ? dir : "/tmp");
}
