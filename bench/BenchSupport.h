// Shared pieces of the benchmarks: the generator of Local SQL scripts that SQLite accepts,
// a wall-clock timer and the process's peak resident memory.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

struct TGeneratedScript {
  std::string ScriptFile;  // the Local SQL script
  std::string PlainFile;   // the same statements in one BEGIN/COMMIT for the sqlite3 tool
  std::string BlobFile;    // empty unless blobs were asked for
  std::int64_t Bytes = 0;  // size of the script
  int Statements = 0;      // statements in the script
};

// Writes a script into folder: a table create, then `statements` statements, most of them
// inserts of a few columns (integers, text with quotes and ";" inside literals), some
// updates and deletes, a comment every so often; with blobs, every 100th insert takes a
// blob parameter from a blob file beside the script (the sqlite3 twin inserts X'..' text).
TGeneratedScript GenerateScript(const std::string& folder, int statements, bool blobs);

// Peak resident set size of this process so far, in bytes (VmHWM).
std::int64_t PeakResidentBytes();
// Current resident set size, in bytes (VmRSS).
std::int64_t ResidentBytes();
// Resets the peak to the current resident size, where the kernel allows it.
void ResetPeakResident();

class TStopwatch {
 public:
  TStopwatch() : start_(std::chrono::steady_clock::now()) {}
  double Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

// The script sizes asked for on the command line (each argument a statement count), else
// the defaults.
std::vector<int> SizesFromArgs(int argc, char** argv, std::vector<int> defaults);

// A fresh temporary folder, removed by the caller with RemoveFolder.
std::string MakeTempFolder(const std::string& tag);
void RemoveFolder(const std::string& folder);
