// Child processes for the server tests: scratch folders owned by the run, server processes
// that die with the test program (parent-death signal, a signal guard and an exit guard,
// so nothing is left running whatever way the program ends), and client runs that take a
// text on their standard input and give back what they printed and their exit status.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>
#include <vector>

// The account the servers run under: the caller itself, or "nobody" when the run is root
// (PostgreSQL refuses to run as root, and a test has no business running servers as root).
struct TServiceUser {
  bool Switch = false;  // drop to Uid/Gid in the child before exec
  uid_t Uid = 0;
  gid_t Gid = 0;
};
const TServiceUser& ServiceUser();

// A folder under the temporary folder (a shared one when the service user cannot reach
// $TMPDIR), handed to the service user, removed with all it holds when the object goes (or
// by the guard, when a signal ends the program).
class TScratchFolder {
 public:
  explicit TScratchFolder(const std::string& Tag);
  ~TScratchFolder();
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& Name) const { return path_ + "/" + Name; }

 private:
  std::string path_;
  int slot_ = -1;  // in the guard's list of folders
};

struct TProgramRun {
  int ExitCode = -1;  // the exit status; 128 + the signal number when a signal ended it
  bool TimedOut = false;
  std::string Output;  // standard output and standard error, interleaved as written
};

struct TProgramOptions {
  std::vector<std::string> Env;  // NAME=value entries added to the environment
  bool AsServiceUser = false;
  int TimeoutSeconds = 120;
};

// Runs Argv (Argv[0] found on PATH) with Input on its standard input, to its end.
TProgramRun RunProgram(const std::vector<std::string>& Argv, const std::string& Input,
                       const TProgramOptions& Options = {});

// A server process started by the test. It gets its urgent stop signal when the test
// program dies (the parent-death signal), is stopped by Stop or the destructor (a signal,
// then SIGKILL after a grace time), and is stopped by the guard when a signal ends the
// program or it leaves through exit.
class TServerProcess {
 public:
  TServerProcess() = default;
  ~TServerProcess() { Stop(); }
  TServerProcess(const TServerProcess&) = delete;
  TServerProcess& operator=(const TServerProcess&) = delete;

  // Starts Argv as the service user with its output appended to LogFile. UrgentSignal is
  // the signal that stops the server at once.
  void Start(const std::vector<std::string>& Argv, const std::string& LogFile,
             int UrgentSignal = SIGKILL);
  bool Running();
  // Sends Signal, waits for the end, and kills after a grace time.
  void Stop(int Signal = SIGTERM);
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// The whole text of a file, or empty.
std::string ReadWholeFile(const std::string& FileName);
// Waits up to Seconds for Path to exist while Server keeps running.
bool WaitForPath(const std::string& Path, TServerProcess& Server, int Seconds);
