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
#include "schema/qvrClasses.h"

std::string QuoteIdentForServer(std::string_view Name, TServerType ServerType,
                                TIBSQLServerVersionType ServerVersion, std::uint8_t SQLDialect) {
  std::string result;
  switch (ServerType) {
    case stInterBase:
      // A version outside the enumeration has no word set: the name stays as written.
      // Inner double quotes are doubled, so the name cannot end its quotes early.
      if (SQLDialect == 3 && ServerVersion < IBVersionCount && NeedsQuoteIB(Name, ServerVersion))
        return EncloseIdent(Name, '"', '"');
      return std::string(Name);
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
      QuoteIdentPG(Name, result);
      return result;
    case stDB2:
      QuoteIdentDB2(Name, result);
      return result;
    case stLocalSQL:
    case stBDE:
      QuoteIdentLocal(Name, result);
      return result;
    default:
      return std::string(Name);
  }
}
