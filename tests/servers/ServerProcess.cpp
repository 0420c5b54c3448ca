// Child processes for the server tests; see ServerProcess.h.
#include "ServerProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// Runs child processes for tests and sees that neither servers nor scratch folders outlive the
// program. A server goes from Start through fork and ExecChild into a table of process ids, and
// stays there until Running or Stop reaps it. Client programs run to their end inside RunProgram
// and are not entered in the table. The fixed global arrays are shared by normal code, the exit
// hook and the signal handler, so their slots are claimed and released through atomics.
extern char** environ;

namespace {

// ------------------------------------------------------------------------ the guard

// Process ids of the running servers. A plain array of atomics, since the signal handler
// reads it.
constexpr int kMaxServers = 16;
std::atomic<pid_t> gServers[kMaxServers];
std::atomic<int> gUrgentSignals[kMaxServers];

// Runs at normal exit. Taking the pid out with exchange means a slot is signalled once, even if
// another path empties the table too.
void KillAllServers() {
  for (auto& slot : gServers) {
    pid_t pid = slot.exchange(0);
    if (pid > 0) kill(pid, SIGKILL);
  }
}

// Scratch folders to remove when a signal ends the program, as fixed buffers for the
// same reason.
constexpr int kMaxFolders = 16;
// The size includes the terminating zero, so the longest path that fits has 511 characters.
constexpr size_t kFolderSize = 512;
char gFolders[kMaxFolders][kFolderSize];
std::atomic<bool> gFolderUsed[kMaxFolders];

// Only calls that are safe in a signal handler: kill, waitpid, fork, execve.
void RemoveFoldersFromHandler() {
  for (int i = 0; i < kMaxFolders; ++i) {
    if (!gFolderUsed[i].exchange(false)) continue;
    pid_t pid = fork();
    if (pid == 0) {
      char rm[] = "/bin/rm", flag[] = "-rf";
      char* argv[] = {rm, flag, gFolders[i], nullptr};
      char* envp[] = {nullptr};
      execve(rm, argv, envp);
      _exit(127);
    }
    if (pid > 0) waitpid(pid, nullptr, 0);
  }
}

// Sends each server its urgent stop signal and gives it two seconds to end (PostgreSQL's
// postmaster then stops and reaps its own children), then kills it.
void StopServersFromHandler() {
  for (int i = 0; i < kMaxServers; ++i) {
    pid_t pid = gServers[i].exchange(0);
    if (pid <= 0) continue;
    kill(pid, gUrgentSignals[i]);
    // 200 waits of 10 ms make the two seconds. They are spent per server, one after the other, so
    // three servers that ignore their signal take about six seconds.
    for (int wait = 0; wait < 200 && waitpid(pid, nullptr, WNOHANG) == 0; ++wait) {
      timespec tick{0, 10 * 1000 * 1000};
      nanosleep(&tick, nullptr);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, WNOHANG);
  }
}

// Servers go first, since one still running could write into a folder while it is being removed.
// Restoring the default action and raising the signal again lets the parent process see a death by
// that signal, not a normal exit.
void OnFatalSignal(int Signal) {
  StopServersFromHandler();
  RemoveFoldersFromHandler();
  signal(Signal, SIG_DFL);
  raise(Signal);
}

void InstallGuard() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int s :
       {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
    signal(s, OnFatalSignal);
  atexit(KillAllServers);
}

void Register(pid_t Pid, int UrgentSignal) {
  InstallGuard();
  for (int i = 0; i < kMaxServers; ++i) {
    pid_t expected = 0;
    // Succeeds only on a slot that holds 0, so an occupied slot is never overwritten.
    if (gServers[i].compare_exchange_strong(expected, Pid)) {
      gUrgentSignals[i] = UrgentSignal;
      return;
    }
  }
  // With all 16 slots taken the guard could not stop this child later, so it is killed at once.
  kill(Pid, SIGKILL);
  throw std::runtime_error("too many servers started");
}

int RegisterFolder(const std::string& Path) {
  InstallGuard();
  // Without a slot, -1 tells the caller that the signal handler will not remove this folder; its
  // destructor still does.
  if (Path.size() >= kFolderSize) return -1;
  for (int i = 0; i < kMaxFolders; ++i) {
    if (gFolderUsed[i]) continue;
    std::memcpy(gFolders[i], Path.c_str(), Path.size() + 1);
    // Set after the copy, so the handler cannot pick up a half-written path.
    gFolderUsed[i] = true;
    return i;
  }
  return -1;
}

void Unregister(pid_t Pid) {
  for (auto& slot : gServers) {
    // Set anew for each slot, because a failed compare_exchange_strong overwrites it with the
    // value it found.
    pid_t expected = Pid;
    slot.compare_exchange_strong(expected, 0);
  }
}

// ------------------------------------------------------------------------ children

std::vector<char*> CStrings(std::vector<std::string>& Strings) {
  // The pointers lead into Strings, which must stay alive and unchanged while they are used. The
  // closing null is the end mark that execvp needs.
  std::vector<char*> out;
  for (std::string& s : Strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// In the child after fork: the identity, the parent-death signal and the environment,
// then exec. Never returns.
[[noreturn]] void ExecChild(const std::vector<std::string>& Argv,
                            const std::vector<std::string>& Env, bool AsServiceUser, pid_t Parent,
                            int DeathSignal) {
  const TServiceUser& user = ServiceUser();
  if (AsServiceUser && user.Switch) {
    // Groups come before the user id: after setuid the process no longer has the right to change
    // them.
    if (setgroups(0, nullptr) != 0 || setgid(user.Gid) != 0 || setuid(user.Uid) != 0) _exit(126);
  }
  // After the identity change, which clears this setting.
  prctl(PR_SET_PDEATHSIG, DeathSignal);
  // If the parent died before prctl took effect, no death signal would ever come; a changed parent
  // id reveals that.
  if (getppid() != Parent) _exit(125);
  // putenv keeps the pointer and makes no copy, so the strings must last until exec. A PATH given
  // here also steers the search of execvp below.
  for (const std::string& e : Env) putenv(const_cast<char*>(e.c_str()));
  std::vector<std::string> args(Argv);
  std::vector<char*> argv = CStrings(args);
  execvp(argv[0], argv.data());
  _exit(127);
}

// Follows the shell's convention: a child killed by SIGKILL (9) gives 128 + 9 = 137, while a plain
// exit keeps its own code, such as 127 from a failed exec.
int StatusCode(int Status) {
  if (WIFEXITED(Status)) return WEXITSTATUS(Status);
  if (WIFSIGNALED(Status)) return 128 + WTERMSIG(Status);
  return -1;
}

}  // namespace

// ------------------------------------------------------------------------ service user

const TServiceUser& ServiceUser() {
  static const TServiceUser user = [] {
    TServiceUser u;
    // Only root can change identity; any other user runs the servers as itself.
    if (geteuid() != 0) return u;
    const passwd* pw = getpwnam("nobody");
    if (pw == nullptr) throw std::runtime_error("no user nobody to run the servers as");
    u.Switch = true;
    u.Uid = pw->pw_uid;
    u.Gid = pw->pw_gid;
    return u;
  }();
  return user;
}

// ------------------------------------------------------------------------ scratch folder

namespace {

// Removes the scratch folders of test programs that were killed outright (SIGKILL leaves
// no chance to clean up): each folder names its owner's process id in ".owner".
void RemoveOrphanedFolders(const std::string& Base) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Base, ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("qvr_", 0) != 0) continue;
    // A folder without a readable owner is left alone: another test program may have just made it
    // and not yet written the file.
    std::string owner = ReadWholeFile(entry.path().string() + "/.owner");
    if (owner.empty()) continue;
    pid_t pid = static_cast<pid_t>(std::atol(owner.c_str()));
    // Signal 0 only asks whether the process exists. Any error but ESRCH, such as EPERM for
    // another user's process, counts as alive and keeps the folder.
    if (pid > 0 && (kill(pid, 0) == 0 || errno != ESRCH)) continue;
    std::filesystem::remove_all(entry.path(), ec);
  }
}

// The folder that holds the scratch folders: the temporary folder, unless the servers run
// as another user who cannot reach it (a private $TMPDIR of mode 0700 when the run is
// root); then the first shared temporary folder that user can reach. Each scratch folder
// is the service user's own, mode 0700, so nothing in it is open to anyone else.
const std::string& ScratchBase() {
  static const std::string base = [] {
    const char* tmp = getenv("TMPDIR");
    std::string own = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    if (!ServiceUser().Switch) return own;
    TProgramOptions asService;
    asService.AsServiceUser = true;
    asService.TimeoutSeconds = 10;
    for (const std::string& candidate : {own, std::string("/tmp"), std::string("/var/tmp")}) {
      // Search permission on the folder and on every folder above it.
      if (RunProgram({"test", "-x", candidate}, "", asService).ExitCode == 0) return candidate;
    }
    throw std::runtime_error("no temporary folder that the service user can reach");
  }();
  return base;
}

}  // namespace

TScratchFolder::TScratchFolder(const std::string& Tag) {
  const std::string& base = ScratchBase();
  RemoveOrphanedFolders(base);
  std::string pattern = base + "/qvr_" + Tag + "_XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  slot_ = RegisterFolder(path_);
  std::ofstream(path_ + "/.owner") << getpid() << "\n";
  const TServiceUser& user = ServiceUser();
  if (user.Switch && chown(path_.c_str(), user.Uid, user.Gid) != 0)
    throw std::runtime_error("chown of the scratch folder failed");
}

TScratchFolder::~TScratchFolder() {
  if (slot_ >= 0) gFolderUsed[slot_] = false;
  // The error code keeps remove_all from throwing file system errors out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

// ------------------------------------------------------------------------ client runs

TProgramRun RunProgram(const std::vector<std::string>& Argv, const std::string& Input,
                       const TProgramOptions& Options) {
  int in[2], out[2];
  // Close-on-exec drops the child's original pipe ends; the dup2 copies on 0, 1 and 2 survive.
  // Otherwise the child would hold the write end of its own input and never see it end.
  if (pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(out[1], 2);
    ExecChild(Argv, Options.Env, Options.AsServiceUser, parent, SIGKILL);
  }
  close(in[0]);
  close(out[1]);
  TProgramRun run;
  size_t written = 0;
  int inFd = in[1];
  if (Input.empty()) {
    close(inFd);
    inFd = -1;
  } else {
    // A blocking write could deadlock: the child stops on a full output pipe while this side waits
    // for it to read. With 100000 bytes of input and an empty 65536-byte pipe, the first write
    // takes 65536 and a later one continues from there.
    fcntl(inFd, F_SETFL, O_NONBLOCK);
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(Options.TimeoutSeconds);
  bool outOpen = true;
  char buffer[65536];
  // Lasts until every holder of the output's write end has closed it, or the deadline passes. The
  // 200 ms limit on poll lets a silent child's deadline be noticed.
  while (outOpen) {
    pollfd fds[2] = {{out[0], POLLIN, 0}, {inFd, POLLOUT, 0}};
    int n = poll(fds, inFd >= 0 ? 2 : 1, 200);
    if (std::chrono::steady_clock::now() > deadline) {
      run.TimedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    if (n <= 0) continue;
    // A hang-up also sets revents, so the remaining output is read until read returns 0.
    if (fds[0].revents != 0) {
      ssize_t got = read(out[0], buffer, sizeof buffer);
      if (got > 0)
        run.Output.append(buffer, static_cast<size_t>(got));
      else if (got == 0 || errno != EINTR)
        outOpen = false;
    }
    if (inFd >= 0 && fds[1].revents != 0) {
      ssize_t put = (fds[1].revents & POLLOUT) != 0
                        ? write(inFd, Input.data() + written, Input.size() - written)
                        : -1;
      if (put > 0) written += static_cast<size_t>(put);
      if (put < 0 && errno != EAGAIN && errno != EINTR) written = Input.size();
      if (written >= Input.size()) {
        close(inFd);
        inFd = -1;
      }
    }
  }
  if (inFd >= 0) close(inFd);
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.ExitCode = StatusCode(status);
  return run;
}

// ------------------------------------------------------------------------ servers

void TServerProcess::Start(const std::vector<std::string>& Argv, const std::string& LogFile,
                           int UrgentSignal) {
  // Ends a server this object already runs, whose pid would otherwise be lost.
  Stop();
  int log = open(LogFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (log < 0) throw std::runtime_error("cannot open " + LogFile);
  const TServiceUser& user = ServiceUser();
  if (user.Switch && fchown(log, user.Uid, user.Gid) != 0) {
    close(log);
    throw std::runtime_error("chown of " + LogFile + " failed");
  }
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) {
    close(log);
    throw std::runtime_error("fork failed");
  }
  if (pid == 0) {
    int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    dup2(log, 1);
    dup2(log, 2);
    // A process group of its own, so a Ctrl-C at the terminal reaches the test program
    // first and the guard stops the server in order.
    setpgid(0, 0);
    // Linux ties the death signal to the thread that forked, so the thread calling Start must live
    // as long as the server.
    ExecChild(Argv, {}, true, parent, UrgentSignal);
  }
  close(log);
  // Stored before Register, which can throw; Stop or Running can then still reap the child.
  pid_ = pid;
  Register(pid, UrgentSignal);
}

bool TServerProcess::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  pid_t r = waitpid(pid_, &status, WNOHANG);
  if (r == 0) return true;
  // Once reaped, the pid may be given to a foreign process, so it must leave the table and this
  // object.
  Unregister(pid_);
  pid_ = -1;
  return false;
}

void TServerProcess::Stop(int Signal) {
  if (pid_ <= 0) return;
  kill(pid_, Signal);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int status = 0;
  // Polls every 20 ms, and after 20 seconds turns to SIGKILL and a blocking wait.
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Unregister(pid_);
  pid_ = -1;
}

// A file that cannot be opened gives an empty string, just like an empty file.
std::string ReadWholeFile(const std::string& FileName) {
  std::ifstream f(FileName, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// False means either that the time ran out or that the server ended first, in which case Running
// has already reaped it. The path is tested before the server, so a path that exists counts even
// if the server has ended.
bool WaitForPath(const std::string& Path, TServerProcess& Server, int Seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (access(Path.c_str(), F_OK) == 0) return true;
    if (!Server.Running()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}
