// The quoting dispatch: a name quoted by the rules of one server type's dialect.
#include "parser/dialects/qvrASAParser.h"
#include "parser/dialects/qvrDB2Parser.h"
#include "parser/dialects/qvrIBParser.h"
#include "parser/dialects/qvrLocalSQLWords.h"
#include "parser/dialects/qvrMSSQLParser.h"
#include "parser/dialects/qvrMySQLParser.h"
#include "parser/dialects/qvrOracleParser.h"
#include "parser/dialects/qvrPGSQLParser.h"
#include "parser/dialects/qvrWordIndex.h"
#include "platform/rtl/StrUtils.h"
#include "schema/qvrClasses.h"

namespace {

// Adaptive Server Enterprise reads bare a letter, "_", "#" (a temporary table) or "@"
// followed by letters, digits, "_", "#", "@" or "$".
bool IsFirstASEChar(unsigned char c) {
  return IsAsciiWordStart(c) || c == '#' || c == '@';
}
bool IsLaterASEChar(unsigned char c) {
  return IsBareNameChar(c) || c == '#' || c == '@';
}

// For the dialects that write names bare: a plain name stays as it is; any other goes in
// double quotes, the inner ones doubled, so that the server reads one name or refuses the
// statement, and never runs a second one (where double quotes make a string, as in
// InterBase dialect 1, the statement is refused).
std::string BareOrQuoted(std::string_view Name, bool Plain) {
  if (Plain || Name.empty()) return std::string(Name);
  return EncloseIdent(Name, '"', '"');
}

}  // namespace

std::string QuoteIdentForServer(std::string_view Name, TServerType ServerType,
                                TIBSQLServerVersionType ServerVersion, std::uint8_t SQLDialect) {
  std::string result;
  switch (ServerType) {
    case stInterBase:
      // Inner double quotes are doubled, so the name cannot end its quotes early. A version
      // outside the enumeration has no word set: only the characters decide there.
      if (SQLDialect == 3 && ServerVersion < IBVersionCount)
        return NeedsQuoteIB(Name, ServerVersion) ? EncloseIdent(Name, '"', '"') : std::string(Name);
      return BareOrQuoted(Name, IsPlainNameIB(Name));
    case stASA:
      QuoteIdentASA(Name, 4, result);
      return result;
    case stMySQL:
      QuoteIdentMySQL(Name, result);
      return result;
    case stOracle:
      QuoteIdentOracle(Name, result);
      return result;
    case stMSSQL:
      QuoteIdentMSSQL(Name, result);
      return result;
    case stPostgreSQL:
      // The server would cut the name, and two names alike in their first bytes would become
      // one. The name is refused instead: it is reported, and an empty quoted name, which the
      // server refuses, stands in its place, so no statement with it can run.
      if (Name.size() > PGNameMaxBytes) {
        if (ErrorHook)
          ErrorHook("Name refused, longer than the " + IntToStr(PGNameMaxBytes) +
                    " bytes PostgreSQL keeps: " + std::string(Name));
        return "\"\"";
      }
      QuoteIdentPG(Name, result);
      return result;
    case stDB2:
      QuoteIdentDB2(Name, result);
      return result;
    case stASE:
      return BareOrQuoted(Name, IsPlainIdent(Name, IsFirstASEChar, IsLaterASEChar));
    case stLocalSQL:
    case stBDE:
      QuoteIdentLocal(Name, result);
      return result;
    case stGeneric:
      // Bare what every SQL server reads as one name: a letter or "_", then letters, digits,
      // "_" or "$".
      return BareOrQuoted(Name, IsPlainIdent(Name, IsAsciiWordStart, IsBareNameChar));
    default:
      return std::string(Name);
  }
}
