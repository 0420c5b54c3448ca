// The written MySQL script run by the real command-line client against a throwaway MariaDB
// server: keys and indexes defined once, routines and triggers read as single statements
// inside their DELIMITER frames, and the statements after them still run. Skipped where no
// MariaDB server is installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Ctr.h"
#include "schema_kinds/qvrComp_Idx.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Trg.h"

namespace {

// The shell's command -v exits with 0 when it finds the program on the path; its output is thrown
// away so that the test log stays quiet.
bool Installed(const char* Program) {
  return std::system(("command -v " + std::string(Program) + " >/dev/null 2>&1").c_str()) == 0;
}

// A MariaDB server of its own in a temporary folder, reached through a socket only.
class MariaDB {
 public:
  // Each early return leaves ready_ false, so a caller has to ask Ready() before using the server.
  // The folder name is stored only once the folder exists, which tells the destructor whether
  // there is something to remove.
  MariaDB() {
    std::string pattern = GetTempDir() + "qvr_mariadb_XXXXXX";
    // mkdtemp overwrites the six X characters in place, so the string needs a writable buffer and
    // holds the real folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) return;
    dir_ = pattern;
    socket_ = dir_ + "/sock";
    // The normal method lets root log in without a password, which the client calls in Run rely
    // on.
    const std::string install = "mariadb-install-db --no-defaults --user=root --datadir=" + dir_ +
                                "/data --auth-root-authentication-method=normal --skip-test-db "
                                ">" +
                                dir_ + "/install.log 2>&1";
    // The data folder must be complete before a server is started on it, so this call waits for
    // the installer to end.
    if (std::system(install.c_str()) != 0) return;
    // The child turns into the server, and the parent keeps its process id for the shutdown.
    pid_ = fork();
    if (pid_ == 0) {
      const int quiet = open("/dev/null", O_WRONLY);  // the server's start-up chatter
      dup2(quiet, 1);
      dup2(quiet, 2);
      const std::string data = "--datadir=" + dir_ + "/data";
      const std::string sock = "--socket=" + socket_;
      const std::string pid = "--pid-file=" + dir_ + "/pid";
      const std::string log = "--log-error=" + dir_ + "/server.log";
      // The option --no-defaults has to come first to be honoured. Without networking no port is
      // opened, so a server already running on the machine is not disturbed. The cast gives the
      // variadic call a true null pointer as its end mark.
      execlp("mariadbd", "mariadbd", "--no-defaults", data.c_str(), sock.c_str(), pid.c_str(),
             log.c_str(), "--skip-networking", "--user=root", static_cast<char*>(nullptr));
      // Reached only when the program could not be started. _exit leaves at once, without running
      // the exit handlers or flushing the buffers copied from the test process.
      _exit(127);
    }
    // Tries a trivial query up to 300 times with 100 ms between tries, so the pauses add up to 30
    // seconds at most, and stops at the first success.
    for (int i = 0; i < 300 && !ready_; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      std::string out;
      ready_ = Run("SELECT 1;", "", out) == 0;
    }
  }
  ~MariaDB() {
    // The guard matters beyond the never-started case: kill with -1 would signal every process the
    // user may signal.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      // Waits until the server is gone, since it still writes into the folder that is deleted
      // next.
      waitpid(pid_, nullptr, 0);
    }
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  bool Ready() const { return ready_; }

  // Feeds Script to the command-line client (which stops at the first error, as a user's
  // run would); the client's exit code, with its messages in Output.
  int Run(const std::string& Script, const std::string& Database, std::string& Output) const {
    // Both files are reused by each call, so runs must follow one another and a later run
    // overwrites the earlier output.
    const std::string in = dir_ + "/in.sql", out = dir_ + "/out.txt";
    {
      // The inner block closes the stream, so the whole script is on disk before the client reads
      // it.
      TFileStream file(in, fmCreate);
      file.WriteBuffer(Script.data(), static_cast<std::int64_t>(Script.size()));
    }
    // Batch mode without column names prints bare tab-separated rows, the form the expected text
    // is written in. An empty Database selects none.
    const std::string command =
        "mariadb --no-defaults --batch --skip-column-names -uroot --socket=" + socket_ + " " +
        Database + " <" + in + " >" + out + " 2>&1";
    const int status = std::system(command.c_str());
    Output = FileExists(out) ? ReadFileToString(out) : "";
    // A shell that did not exit normally gives -1, which cannot be mistaken for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  std::string dir_, socket_;
  pid_t pid_ = -1;
  bool ready_ = false;
};

// Copies the table's name as it is now, so the table must be named before columns are added.
TFldData* AddColumn(TObjs& Objs, TTblData& Table, const char* Name) {
  auto* f = new TFldData(&Objs, &Table);
  f->SetName(Name);
  f->TableName = Table.GetName();
  f->DataType = 1;  // INTEGER
  Table.Columns()->AddObject(Name, f);
  return f;
}

// Returns the key after adding it, so that a foreign key can still be given its target table and
// columns.
TCtrData* AddKey(TObjs& Objs, const char* Name, TConstraintKind Kind, const char* Table,
                 const char* Column) {
  auto* c = new TCtrData(&Objs);
  c->SetName(Name);
  c->Kind = Kind;
  c->TableName = Table;
  c->Columns()->Add(Column);
  Objs.AddObject(c, true);
  return c;
}

TEST(MySQLScriptOnAServer, RunsWholeWithEachKeyOnce) {
  if (!Installed("mariadbd") || !Installed("mariadb-install-db") || !Installed("mariadb"))
    GTEST_SKIP() << "no MariaDB server installed";
  MariaDB server;
  ASSERT_TRUE(server.Ready());

  TObjs objs;
  objs.SetServerType(stMySQL);
  // The script is later run with no database on the command line, so it has to select shop by
  // itself.
  objs.ScriptOptions()->Connect = true;
  objs.ConnectionOptions()->DatabaseName = "shop";
  auto* orders = new TTblData(&objs);
  orders->SetName("orders");
  AddColumn(objs, *orders, "id");
  AddColumn(objs, *orders, "qty");
  objs.AddObject(orders, true);
  auto* lines = new TTblData(&objs);  // a reserved word in mixed case
  lines->SetName("Order");
  AddColumn(objs, *lines, "id");
  AddColumn(objs, *lines, "order_id");
  objs.AddObject(lines, true);
  AddKey(objs, "pk_orders", ckPrimaryKey, "orders", "id");
  AddKey(objs, "uq_qty", ckUnique, "orders", "qty");
  // A primary key may lack a name; the server lists it as PRIMARY either way.
  AddKey(objs, "", ckPrimaryKey, "Order", "id");
  TCtrData* fk = AddKey(objs, "fk_order", ckForeignKey, "Order", "order_id");
  fk->RefTable = "orders";
  fk->RefColumns()->Add("id");
  // The foreign key needs an index on the same column. The check expects ix_order alone there,
  // with no second index made for the key.
  auto* ix = new TIdxData(&objs);
  ix->SetName("ix_order");
  ix->TableName = "Order";
  ix->Columns()->Add("order_id");
  objs.AddObject(ix, true);
  auto* prc = new TPrcData(&objs);
  prc->SetName("add_order");
  // The semicolon inside the body would end the statement early if the client were not given
  // another delimiter.
  prc->SetSource("BEGIN\r\n  INSERT INTO orders (id, qty) VALUES (1, 5);\r\nEND");
  objs.AddObject(prc, true);
  auto* trg = new TTrgData(&objs);
  trg->SetName("order_bi");
  trg->TableName = "Order";
  trg->Timing = 1;
  trg->Events = teInsert;
  // Leaves visible proof that the trigger ran: a row inserted with id 1 is stored as 101.
  trg->SetSource("BEGIN\r\n  SET NEW.id = NEW.id + 100;\r\nEND");
  objs.AddObject(trg, true);

  TStringList script;
  objs.SaveScriptTo(&script);
  std::string out;
  ASSERT_EQ(server.Run("CREATE DATABASE shop;", "", out), 0) << out;
  ASSERT_EQ(server.Run(script.Text(), "", out), 0) << out << "\n" << script.Text();
  // Even a successful run must print nothing, neither rows nor messages.
  EXPECT_EQ(out, "") << script.Text();

  // Each key and index exactly once, the routine and the trigger in place and working.
  const std::string check =
      "SELECT table_name, index_name FROM information_schema.statistics "
      "WHERE table_schema = 'shop' ORDER BY table_name, index_name;\n"
      "CALL add_order();\n"
      "INSERT INTO `Order` (id, order_id) VALUES (1, 1);\n"
      "SELECT id FROM `Order`;\n";
  // The order of the statements matters: add_order inserts the orders row with id 1 that the new
  // Order row refers to.
  ASSERT_EQ(server.Run(check, "shop", out), 0) << out;
  // Four index rows come first, then the id 1 + 100 = 101. The server sorts without regard to
  // case, which puts ix_order before PRIMARY.
  EXPECT_EQ(out,
            "Order\tix_order\n"
            "Order\tPRIMARY\n"
            "orders\tPRIMARY\n"
            "orders\tuq_qty\n"
            "101\n");
}

}  // namespace
