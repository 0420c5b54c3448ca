// The codes and event types that every part of the library shares, and the free routines
// that build small pieces of SQL text (terminators, string literals, Oracle clauses).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/qvrNameRules.h"

class TObject;
class TStringList;

// The SQL dialect of a connection, executor, parser or structure. A plain one-byte enum:
// codes are compared and stored numerically, and 9 and 10 are valid (unused) bytes.
enum TServerType : std::uint8_t {
  stNone = 0,
  stInterBase = 1,
  stASA = 2,
  stMySQL = 3,
  stOracle = 4,
  stMSSQL = 5,
  stPostgreSQL = 6,
  stDB2 = 7,
  stASE = 8,
  stLocalSQL = 11,
  stBDE = 12,
  stGeneric = 13,
};

// The kind of a script statement; names in StatementKindNames.
enum TStatementKind : std::uint8_t {
  skConnect,
  skReConnect,
  skCreateDb,
  skSet,
  skBlobFile,
  skCommit,
  skStatement,
  skComment,
  skProcedure,
  skTrigger,
  skSetNames,
  skCharSet,
  skSqlDialect,
  skDescription,
  skSelect,
  skInsert,
  skUpdate,
  skDelete,
  skExecuteBlock,
  skPackage
};
inline constexpr int StatementKindCount = 20;
extern const std::string_view StatementKindNames[StatementKindCount];

// What a statement does to its object; caption suffixes in the executor.
enum TStatementAction : std::uint8_t {
  saNone,
  saCreate,
  saAlter,
  saDrop,
  saEmptyBody,
  saRestoreBody,
  saCreateEmpty,
  saEmptyBeforeDrop,
  saSetSchema,
  saCommit,
  saComment,
  saDescription,
  saInsert,
  saUpdate,
  saDelete
};

// The kind of a schema object. Any byte may be stored; these are the codes in use.
using TObjType = std::uint8_t;
inline constexpr TObjType otNone = 0, otTable = 1, otProcedure = 2, otTrigger = 3, otUdf = 4,
                          otException = 5, otIndex = 6, otDomain = 7, otView = 8, otGenerator = 9,
                          otPrefixed = 10, otColumn = 11, otParameter = 12, otCollation = 15,
                          otRole = 23, otRule = 25, otDefault = 26, otPackage = 27,
                          otSchemaSwitch = 30, otUser = 35, otDependency = 41;

enum TQVRProtocol : std::uint8_t { ptTCP, ptSPX, ptNamedPipe, ptLocal };
enum TUpdateDescriptionType : std::uint8_t { udSysTables, udDescribe, udComment };

// Events: the sender first; a `var` parameter is a reference.
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TProgressUpdateEvent = std::function<void(TObject* Sender, int Value, int MaxValue)>;
using TLogNextLineEvent = std::function<void(TObject* Sender, const std::string& LogText)>;
using TErrorMessageEvent = std::function<void(TObject* Sender, const std::string& ErrText)>;
using TLoadScriptEvent = std::function<void(TObject* Sender, const std::string& FileName,
                                            TStringList* aScript, bool& Loaded)>;

struct TOraclePhysicalAttributes {
  std::int32_t PctFree = 0;
  std::int32_t PctUsed = 0;
  std::int32_t IniTrans = 0;
  std::int32_t MaxTrans = 0;
  std::string Storage;
  std::string Extra;
};

struct TOracleTypeModifiers {
  bool NotInstantiable = false;
  bool NotFinal = false;
  bool Final = false;
  bool Instantiable = false;
  bool Overriding = false;
};

// A set of bytes, passed by value.
class TCharSet {
 public:
  constexpr TCharSet() = default;
  constexpr TCharSet(std::string_view chars) {
    for (unsigned char c : chars) Include(c);
  }
  constexpr void Include(unsigned char c) { bits_[c >> 6] |= std::uint64_t{1} << (c & 63); }
  constexpr bool Contains(unsigned char c) const { return (bits_[c >> 6] >> (c & 63)) & 1; }

 private:
  std::uint64_t bits_[4] = {0, 0, 0, 0};
};

bool InCharSet(char C, TCharSet Chars);
std::string QualifiedName(std::string_view Prefix, std::string_view Name);
void OraclePhysicalAttributes(const TOraclePhysicalAttributes& Attributes, std::string& Text);
void OracleTypeModifiers(const TOracleTypeModifiers& Modifiers, std::string& Text);
void StatementTerminator(TServerType ServerType, std::string& Text);
void QuoteStringLiteral(std::string_view Value, TServerType ServerType, std::string& Text);

// Return-value forms of the out-parameter routines above.
inline std::string StatementTerminator(TServerType ServerType) {
  std::string text;
  StatementTerminator(ServerType, text);
  return text;
}
inline std::string QuoteStringLiteral(std::string_view Value, TServerType ServerType) {
  std::string text;
  QuoteStringLiteral(Value, ServerType, text);
  return text;
}
