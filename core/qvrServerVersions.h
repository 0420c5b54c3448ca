// The server-version codes of the eight dialects, one byte each in release order from 0.
// Text builders compare them numerically.
#pragma once

#include <cstdint>

// InterBase and Firebird share one numbering, so a comparison crosses product lines:
// st_InterBase_75 is 7, st_Firebird_20 is 8, and st_InterBase_2020, at 13, passes a test for "at
// least st_Firebird_40".
enum TIBSQLServerVersionType : std::uint8_t {
  st_InterBase_4x,
  st_InterBase_5x,
  st_InterBase_6x,
  st_FireBird_1x,
  st_Yaffil_1x,
  st_FireBird_15,
  st_InterBase_7x,
  st_InterBase_75,
  st_Firebird_20,
  st_Firebird_21,
  st_Firebird_25,
  st_Firebird_30,
  st_Firebird_40,
  st_InterBase_2020
};
enum TMSSQLServerVersionType : std::uint8_t {
  st_MSSQL2000,
  st_MSSQL2005,
  st_MSSQL2008,
  st_MSSQL2012,
  st_MSSQL2014,
  st_MSSQL2016,
  st_MSSQL2017,
  st_MSSQL2019
};
// MariaDB comes last with code 4, so a test for "at least st_MySQL_8x" (3) includes it.
enum TMySQLServerVersionType : std::uint8_t {
  st_MySQL_3x,
  st_MySQL_4x,
  st_MySQL_5x,
  st_MySQL_8x,
  st_MariaDB_10x
};
// The codes are positions, not release numbers: st_ASA9 is 4.
enum TASAServerVersionType : std::uint8_t { st_ASA5, st_ASA6, st_ASA7, st_ASA8, st_ASA9 };
enum TASEServerVersionType : std::uint8_t { st_ASE12 };
enum TOracleServerVersionType : std::uint8_t {
  st_Oracle_7x,
  st_Oracle_8x,
  st_Oracle_9x,
  st_Oracle_10x,
  st_Oracle_11x,
  st_Oracle_12x,
  st_Oracle_18x,
  st_Oracle_19x,
  st_Oracle_21x
};
enum TPGSQLServerVersionType : std::uint8_t {
  st_PostgreSQL_7x,
  st_PostgreSQL_8x,
  st_PostgreSQL_9x,
  st_PostgreSQL_10x,
  st_PostgreSQL_11x,
  st_PostgreSQL_12x,
  st_PostgreSQL_13x,
  st_PostgreSQL_14x
};
enum TDB2ServerVersionType : std::uint8_t { st_DB2_8x, st_DB2_9x, st_DB2_10x, st_DB2_11x };

// The number of values of each enumeration, for tables indexed by version.
inline constexpr int IBVersionCount = 14;
// Each count is a literal equal to the last code plus one, here st_MSSQL2019 = 7 and so 8. A value
// added to an enumeration needs its count raised by hand.
inline constexpr int MSSQLVersionCount = 8;
inline constexpr int MySQLVersionCount = 5;
inline constexpr int ASAVersionCount = 5;
inline constexpr int ASEVersionCount = 1;
inline constexpr int OracleVersionCount = 9;
inline constexpr int PGSQLVersionCount = 8;
inline constexpr int DB2VersionCount = 4;
