// Script generator, timer and memory probes of the benchmarks.
#include "bench/BenchSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

// Fixed width: eight digits and the terminating null fill the buffer exactly, so 20 gives
// "00000014".
std::string Hex(std::uint32_t value) {
  char buffer[9];
  std::snprintf(buffer, sizeof buffer, "%08X", value);
  return buffer;
}

std::int64_t StatusField(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The colon makes the whole field name match, not just the start of a longer one.
  const std::string prefix = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.rfind(prefix, 0) == 0) return std::atoll(line.c_str() + prefix.size()) * 1024;
  return 0;
}

}  // namespace

TGeneratedScript GenerateScript(const std::string& folder, int statements, bool blobs) {
  TGeneratedScript result;
  result.ScriptFile = folder + "/script.sql";
  result.PlainFile = folder + "/plain.sql";
  if (blobs) result.BlobFile = folder + "/blobs.bin";
  std::ofstream script(result.ScriptFile, std::ios::binary);
  std::ofstream plain(result.PlainFile, std::ios::binary);
  std::ofstream blob;
  if (blobs) blob.open(result.BlobFile, std::ios::binary);
  if (!script || !plain || (blobs && !blob)) throw std::runtime_error("cannot write to " + folder);

  const std::string create =
      "CREATE TABLE CUSTOMER (ID INTEGER PRIMARY KEY, NAME VARCHAR(40), CITY VARCHAR(40), "
      "AMOUNT INTEGER, DATA BLOB)";
  script << create << ";\r\n";
  plain << "BEGIN;\n" << create << ";\n";
  if (blobs) script << "SET BLOBFILE 'blobs.bin';\r\n";
  std::uint32_t blobOffset = 0;
  int inserted = 0;
  // Starts at 1 because the table create already counts as the first statement.
  for (int i = 1; i < statements; ++i) {
    std::string sql;
    std::string twin;
    if (i % 50 == 0) script << "-- customers from " << i << " on\r\n";
    // Updates hit the newest row and deletes the one before it, so each finds a row still there:
    // at i = 13 eleven rows are in and row 10 goes.
    if (i % 20 == 7 && inserted > 0) {
      sql = "UPDATE CUSTOMER SET AMOUNT = AMOUNT + 1, CITY = 'Cork; Ireland' WHERE ID = " +
            std::to_string(inserted);
    } else if (i % 20 == 13 && inserted > 1) {
      sql = "DELETE FROM CUSTOMER WHERE ID = " + std::to_string(inserted - 1);
    } else {
      ++inserted;
      const std::string id = std::to_string(inserted);
      const std::string head = "INSERT INTO CUSTOMER (ID, NAME, CITY, AMOUNT, DATA) VALUES (" + id +
                               ", 'O''Neil; Ltd " + id + "', 'Dublin \"north\"', " +
                               std::to_string(inserted * 7 % 1000) + ", ";
      if (blobs && inserted % 100 == 0) {
        // Lengths run from 16 to 63 bytes. Insert 100 gives 16 + 100 % 48 = 20 bytes at offset 0,
        // written as :H00000000_00000014; insert 200 then starts at offset 20.
        const std::uint32_t length = 16 + inserted % 48;
        std::string bytes(length, '\0');
        std::string hex;
        for (std::uint32_t k = 0; k < length; ++k) {
          bytes[k] = static_cast<char>((inserted + k) & 0xFF);
          char pair[3];
          // Without the unsigned cast, bytes from 0x80 up would sign-extend and be cut to "FF".
          std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(bytes[k]));
          hex += pair;
        }
        blob.write(bytes.data(), length);
        sql = head + ":H" + Hex(blobOffset) + "_" + Hex(length) + ")";
        twin = head + "X'" + hex + "')";
        blobOffset += length;
      } else {
        sql = head + "NULL)";
      }
    }
    script << sql << ";\r\n";
    // The twin is filled only for blob inserts; other statements go into both files with the same
    // text.
    plain << (twin.empty() ? sql : twin) << ";\n";
  }
  plain << "COMMIT;\n";
  // Closing flushes the stream; otherwise file_size could miss buffered text.
  script.close();
  result.Bytes = static_cast<std::int64_t>(std::filesystem::file_size(result.ScriptFile));
  // The extra one is the SET BLOBFILE line, which the plain file lacks.
  result.Statements = statements + (blobs ? 1 : 0);
  return result;
}

std::int64_t PeakResidentBytes() {
  return StatusField("VmHWM");
}
std::int64_t ResidentBytes() {
  return StatusField("VmRSS");
}

void ResetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  // Writing 5 makes Linux reset VmHWM; a failed write is not reported and leaves the old peak.
  clear << "5";
}

std::vector<int> SizesFromArgs(int argc, char** argv, std::vector<int> defaults) {
  std::vector<int> sizes;
  // An argument that is not a number becomes a size of 0.
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  return sizes.empty() ? defaults : sizes;
}

std::string MakeTempFolder(const std::string& tag) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("qvr-" + tag + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

void RemoveFolder(const std::string& folder) {
  // With an error code, remove_all reports a failed removal here instead of throwing.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
