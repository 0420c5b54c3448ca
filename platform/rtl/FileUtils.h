// File-name and file helpers. "/" separates folders; "\" is accepted too in names written
// on Windows. A folder is not an existing file.
#pragma once

#include <string>
#include <string_view>

bool FileExists(const std::string& fileName);  // a regular file (or a link to one)
bool DirectoryExists(const std::string& dirName);
bool DeleteFile(const std::string& fileName);       // true when removed
bool ForceDirectories(const std::string& dirName);  // creates every missing folder

// True for "/" and "\".
inline bool IsPathDelimiter(unsigned char c) {
  return c == '/' || c == '\\';
}
// The folder part including its trailing separator; empty when the name has no folder.
std::string ExtractFilePath(std::string_view fileName);
// The folder part without its trailing separator.
std::string ExtractFileDir(std::string_view fileName);
std::string ExtractFileName(std::string_view fileName);
std::string ExtractFileExt(std::string_view fileName);  // with the dot; empty when none
// Appends "/" unless dir already ends in a separator; an empty dir stays empty.
std::string IncludeTrailingPathDelimiter(std::string_view dir);

// The whole file's bytes; raises EFOpenError for a missing file or a folder, EReadError
// when reading fails.
std::string ReadFileToString(const std::string& fileName);
// A folder for temporary files (TMPDIR or /tmp) with a trailing separator.
std::string GetTempDir();
