// The scratch folders of the servers under a private $TMPDIR (mode 0700, as a root login
// may have): the servers run as the service user, who cannot enter it, so their folders go
// where that user can reach them, and the servers start and answer.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DbServers.h"

namespace {

// Run in a child program by the test below; in the suite's own run it starts the servers
// under the run's $TMPDIR.
TEST(ScratchFolders, ServersStartAndAnswer) {
  for (auto make : {MakePostgreSQL, MakeMariaDB}) {
    std::unique_ptr<TDbServer> server = make();
    ASSERT_TRUE(server->Start()) << server->Problem();
    EXPECT_EQ(server->Query(server->OwnDatabase(), "SELECT " + server->Wrap("'up'") + ";"),
              std::vector<std::string>{"up"});
  }
}

TEST(ScratchFolders, ServersRunUnderAPrivateTmpdir) {
  if (!ServiceUser().Switch) GTEST_SKIP() << "the servers run as the test's own user";
  const char* tmp = getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/private_tmpdir_XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);  // mode 0700
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  TProgramOptions options;
  options.Env = {"TMPDIR=" + pattern};
  TProgramRun run =
      RunProgram({self, "--gtest_filter=ScratchFolders.ServersStartAndAnswer"}, "", options);
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_TRUE(std::filesystem::is_empty(pattern));
  std::filesystem::remove_all(pattern);
}

}  // namespace
