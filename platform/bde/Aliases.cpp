// Resolving an alias through the alias file, with the built-in demo alias.
#include "platform/bde/Aliases.h"

#include <cstdlib>

#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"

namespace {

constexpr std::string_view DemoAlias = "DBDEMOS";

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v == nullptr ? std::string() : std::string(v);
}

// $<xdgVar>, or $HOME/<fallback>; raises when neither is set.
std::string UserFolder(const char* xdgVar, std::string_view fallback) {
  std::string dir = Env(xdgVar);
  // An XDG value counts only when it is an absolute path; a relative one is passed over like an
  // unset one, and HOME decides.
  if (!dir.empty() && dir[0] == '/') return IncludeTrailingPathDelimiter(dir);
  std::string home = Env("HOME");
  if (home.empty()) throw EDatabaseError(std::string("Neither ") + xdgVar + " nor HOME is set");
  return IncludeTrailingPathDelimiter(home) + std::string(fallback);
}

// Any other value, an empty one included, reads as false.
bool IsTrue(std::string_view v) {
  return SameText(v, "TRUE") || SameText(v, "YES") || SameText(v, "ON") || v == "1";
}

// Reads the section of the alias; false when the file or the section is absent.
bool ReadAliasSection(const std::string& fileName, std::string_view alias, TAliasInfo& info) {
  if (!FileExists(fileName)) return false;
  const std::string text = ReadFileToString(fileName);
  bool inSection = false;  // inside the alias's section
  bool found = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t eol = text.find_first_of("\r\n", pos);
    if (eol == std::string::npos) eol = text.size();
    const std::string line = Trim(std::string_view(text).substr(pos, eol - pos));
    // Steps over one line break byte, so CR LF yields an extra empty line, which is skipped below.
    // After the last line pos may be one past the text's size, which ends the loop.
    pos = eol + 1;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[') {
      std::size_t close = line.find(']');
      // For "[MYDB]" the bracket closes at 5, so 4 characters are taken from position 1: "MYDB".
      // Without a closing bracket the rest of the line is the name.
      std::string name =
          Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      inSection = AnsiSameText(name, alias);
      // Stays true once set, while inSection follows the latest header. An alias with two sections
      // is read from both, and a later key overwrites an earlier one.
      found = found || inSection;
      continue;
    }
    if (!inSection) continue;
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, eq));
    // Only the first "=" splits the line, so a value may itself contain "=".
    const std::string value = Trim(line.substr(eq + 1));
    if (SameText(key, "DRIVER"))
      info.Driver = value;
    else if (SameText(key, "PATH"))
      info.Path = value;
    else if (SameText(key, "CREATE"))
      info.Create = IsTrue(value);
  }
  return found;
}

}  // namespace

// LOCALSQL_ALIASES is taken as given, ahead of the folder lookup, so HOME need not be set then.
std::string AliasFileName() {
  std::string file = Env("LOCALSQL_ALIASES");
  if (!file.empty()) return file;
  return UserFolder("XDG_CONFIG_HOME", ".config/") + "localsql/aliases.ini";
}

std::string DemoDatabaseFileName() {
  return UserFolder("XDG_DATA_HOME", ".local/share/") + "localsql/dbdemos.db";
}

TAliasInfo ResolveAlias(std::string_view AliasName) {
  TAliasInfo info;
  info.Name = std::string(AliasName);
  if (Trim(AliasName).empty()) throw EDatabaseError("No alias name given");
  const std::string fileName = AliasFileName();
  if (!ReadAliasSection(fileName, AliasName, info)) {
    // A missing file and a missing section both end up here; only the demo alias has settings to
    // fall back on.
    if (!AnsiSameText(AliasName, DemoAlias))
      throw EDatabaseError("Unknown alias: " + info.Name + " (not defined in " + fileName + ")");
    info.Driver = "SQLITE";
    info.Path = DemoDatabaseFileName();
    info.Create = true;
    return info;
  }
  // A section without DRIVER passes this check and gets SQLITE below.
  if (!info.Driver.empty() && !SameText(info.Driver, "SQLITE"))
    throw EDatabaseError("Alias " + info.Name + ": driver " + info.Driver + " is not supported");
  info.Driver = "SQLITE";
  if (info.Path.empty()) throw EDatabaseError("Alias " + info.Name + ": no PATH given");
  // With the alias file /etc/localsql/aliases.ini, PATH=data/my.db becomes
  // /etc/localsql/data/my.db.
  if (info.Path[0] != '/') info.Path = ExtractFilePath(fileName) + info.Path;
  // The demo alias always creates its file, wherever it is configured.
  if (AnsiSameText(AliasName, DemoAlias)) info.Create = true;
  return info;
}
