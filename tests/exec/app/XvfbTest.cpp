// The built program under a virtual X display: its window appears at the form's client
// size with its six controls where the form places them. Nothing here reads pixels.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

bool HaveTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ProgramPath() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  std::string self(buffer, static_cast<size_t>(n));
  // The test program lives in <build>/tests/, the program in <build>/.
  self.erase(self.rfind('/'));
  return self.substr(0, self.rfind('/')) + "/localsql";
}

std::string ReadAll(const std::string& fileName) {
  std::ifstream in(fileName);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(XvfbTest, ProgramShowsTheFormWithItsControls) {
  if (!HaveTool("xvfb-run") || !HaveTool("xwininfo")) GTEST_SKIP() << "no xvfb-run/xwininfo";
  const std::string program = ProgramPath();
  ASSERT_EQ(access(program.c_str(), X_OK), 0) << program;

  char folderTemplate[] = "/tmp/localsql-xvfb-XXXXXX";
  ASSERT_NE(mkdtemp(folderTemplate), nullptr);
  const std::string folder = folderTemplate;
  const std::string script = folder + "/run.sh";
  {
    // A fresh HOME, so the demo alias is created inside the temporary folder. Native child
    // windows make the controls visible to xwininfo. The wait for the window is bounded.
    std::ofstream out(script);
    out << "export HOME='" << folder << "' XDG_DATA_HOME='" << folder << "/data'\n"
        << "export XDG_CONFIG_HOME='" << folder << "/config' XDG_RUNTIME_DIR='" << folder << "'\n"
        << "export LOCALSQL_ALIASES='" << folder << "/aliases.ini' QT_USE_NATIVE_WINDOWS=1\n"
        << "unset QT_QPA_PLATFORM\n"
        << "'" << program << "' & pid=$!\n"
        << "for i in $(seq 1 200); do\n"
        << "  xwininfo -name 'LocalSQLExec sample' >/dev/null 2>&1 && break; sleep 0.1\n"
        << "done\n"
        << "sleep 0.5\n"
        << "xwininfo -name 'LocalSQLExec sample' > '" << folder << "/window.txt'\n"
        << "xwininfo -name 'LocalSQLExec sample' -children >> '" << folder << "/window.txt'\n"
        << "command -v import >/dev/null && import -window root '" << folder << "/shot.png'\n"
        << "kill $pid; wait $pid\n";
  }
  const std::string command = "xvfb-run -a -s '-screen 0 1024x768x24' sh '" + script + "' > '" +
                              folder + "/output.txt' 2>&1";
  std::system(command.c_str());
  const std::string window = ReadAll(folder + "/window.txt");
  ASSERT_FALSE(window.empty()) << ReadAll(folder + "/output.txt");

  EXPECT_NE(window.find("Width: 632"), std::string::npos) << window;
  EXPECT_NE(window.find("Height: 373"), std::string::npos) << window;
  const char* const controls[] = {
      "321x21+144+8",   // EditFileName
      "81x21+464+8",    // BitBtn1
      "617x185+8+40",   // MemoScript
      "75x21+552+8",    // BitBtn2
      "617x137+8+232",  // MemoLog
      "129x21+8+8",     // ProgressBar
  };
  for (const char* geometry : controls)
    EXPECT_NE(window.find(geometry), std::string::npos) << geometry << "\n" << window;
  std::system(("rm -rf '" + folder + "'").c_str());
}

}  // namespace
