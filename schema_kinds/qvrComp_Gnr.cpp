// Generators and sequences: construction defaults, the setters with their no-limit rules,
// and the CREATE and DROP texts of each dialect.
#include "schema_kinds/qvrComp_Gnr.h"

#include "platform/rtl/StrUtils.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrMariaDB.h"
#include "schema_kinds/qvrPlainName.h"

namespace {
constexpr std::string_view kNoMaxValue = "999999999999999999999999999";  // 27 nines

// A value that is written only when set and not the default step or bound of 1.
bool CountsNotOne(const std::string& Value) {
  return !Value.empty() && Value != "1";
}

}  // namespace

TGnrData::TGnrData(TCustomObjs* AOwner, TDbObj* AField) : TDbObj(AOwner) {
  SetObjType(otGenerator);
  SetNoCache(false);
  SetCacheSize("20");
  SetMaxValue("");
  NoMaxValue = true;
  if (dynamic_cast<TFldData*>(AField) == nullptr)
    valueType_ = std::make_unique<TFldData>(AOwner, this);
}

TGnrData::~TGnrData() = default;

void TGnrData::SetMaxValue(const std::string& Value) {
  if (Value == kNoMaxValue) {
    MaxValue.clear();
    NoMaxValue = true;
    return;
  }
  MaxValue = Value;
}

void TGnrData::SetCacheSize(const std::string& Value) {
  if (Value == "0") {
    CacheSize.clear();
    SetNoCache(true);
    return;
  }
  CacheSize = Value;
}

void TGnrData::SetNoCache(bool Value) {
  NoCache = Value;
  if (Value) CacheSize.clear();
}

std::string TGnrData::GetIdentityOptions() {
  if (GetServerType() != stDB2) return "";
  // A clause without a value is left out: a fresh column's generator starts empty.
  std::string s;
  auto clause = [&s](std::string_view Word, const std::string& Value) {
    if (Value.empty()) return;
    if (!s.empty()) s += ", ";
    s.append(Word).append(Value);
  };
  clause("START WITH ", StartWith);
  clause("INCREMENT BY ", IncrementBy);
  clause("CACHE ", CacheSize);
  return s.empty() ? s : "(" + s + ")";
}

// The options of a one-line CREATE SEQUENCE (PostgreSQL, MariaDB), each only when set.
std::string TGnrData::OneLineClauses(bool WithNoCache) const {
  std::string s;
  if (!IncrementBy.empty()) s += " INCREMENT BY " + IncrementBy;
  if (!MinValue.empty()) s += " MINVALUE " + MinValue;
  if (!MaxValue.empty()) s += " MAXVALUE " + MaxValue;
  if (!StartWith.empty()) s += " START WITH " + StartWith;
  if (!CacheSize.empty())
    s += " CACHE " + CacheSize;
  else if (NoCache && WithNoCache)
    s += " NOCACHE";
  if (Cycle) s += " CYCLE";
  return s;
}

std::string TGnrData::GetCreateDDL() {
  const std::string crlf(sLineBreak);
  std::string s;
  switch (GetServerType()) {
    case stOracle:
      s = "CREATE SEQUENCE ";
      if (!Schema.empty()) s += QuoteName(Schema) + ".";
      s += QuoteName(GetName());
      if (CountsNotOne(MinValue)) s += crlf + "minvalue " + MinValue;
      if (!MaxValue.empty()) s += crlf + "maxvalue " + MaxValue;
      if (CountsNotOne(IncrementBy)) s += crlf + "increment by " + IncrementBy;
      if (!CacheSize.empty())
        s += crlf + "cache " + CacheSize;
      else if (NoCache)
        s += crlf + "nocache";
      if (Order) s += crlf + "order";
      if (Cycle) s += crlf + "cycle";
      return s;
    case stMSSQL:
      s = "CREATE SEQUENCE " + GetQualifiedName();
      if (valueType_ != nullptr && valueType_->DataType != 0)
        s += crlf + "    AS " + valueType_->GetTypeText();
      if (!StartWith.empty()) s += crlf + "    START WITH " + StartWith;
      if (CountsNotOne(IncrementBy)) s += crlf + "    INCREMENT BY " + IncrementBy;
      if (CountsNotOne(MinValue)) s += crlf + "    MINVALUE " + MinValue;
      if (!MaxValue.empty()) s += crlf + "    MAXVALUE " + MaxValue;
      if (Cycle) s += crlf + "    CYCLE";
      if (!CacheSize.empty())
        s += crlf + "    CACHE " + CacheSize;
      else if (NoCache)
        s += crlf + "    NO CACHE";
      return s;
    case stPostgreSQL:
      s = "CREATE ";
      if (Temporary) s += "TEMPORARY ";
      s += "SEQUENCE " + GetQualifiedName() + OneLineClauses(false);
      if (!OwnedBy.empty()) s += " OWNED BY " + OwnedBy;
      return s;
    case stMySQL:
      // MySQL has no sequences and keeps the generator form, which it refuses.
      if (!WritesMariaDB(*this)) return "CREATE GENERATOR " + QuoteName(GetName());
      s = "CREATE ";
      if (Temporary) s += "TEMPORARY ";
      return s + "SEQUENCE " + GetQualifiedName() + OneLineClauses(true);
    default:
      return "CREATE GENERATOR " + QuoteName(GetName());
  }
}

std::string TGnrData::GetDropDDL() {
  const TServerType st = GetServerType();
  switch (st) {
    case stInterBase: {
      // InterBase before 7 has no DROP GENERATOR: the system table row is deleted.
      const TIBSQLServerVersionType version = Owner->IBOptions()->SQLServerVersion;
      if (version > st_InterBase_6x) return "DROP GENERATOR " + QuoteName(GetName());
      // The row holds the name as the dialect stored it.
      return "/* Drop generator: " + SafeCommentText(QuoteName(GetName()), true) + " */" +
             std::string(sLineBreak) + "DELETE FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = " +
             QuoteStringLiteral(IBStoredName(*this, GetName()), st);
    }
    case stOracle:
    case stPostgreSQL:
      return "DROP SEQUENCE " + GetQualifiedName();
    case stMySQL:
      return WritesMariaDB(*this) ? "DROP SEQUENCE " + GetQualifiedName() : "";
    default:
      return "";
  }
}
