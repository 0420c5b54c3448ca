// A temporary folder with an alias file for the database tests, and the environment pointed
// at it (LOCALSQL_ALIASES, HOME, XDG_DATA_HOME, XDG_CONFIG_HOME), restored afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

class BdeTestEnv {
 public:
  BdeTestEnv() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "bde_test_XXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
    Save("LOCALSQL_ALIASES");
    Save("HOME");
    Save("XDG_DATA_HOME");
    Save("XDG_CONFIG_HOME");
    setenv("HOME", (dir_ + "/home").c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    setenv("XDG_CONFIG_HOME", (dir_ + "/config").c_str(), 1);
    setenv("LOCALSQL_ALIASES", AliasFile().c_str(), 1);
  }
  ~BdeTestEnv() {
    for (auto& [name, value] : saved_) {
      if (value.second)
        setenv(name.c_str(), value.first.c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  BdeTestEnv(const BdeTestEnv&) = delete;
  BdeTestEnv& operator=(const BdeTestEnv&) = delete;

  const std::string& Dir() const { return dir_; }
  std::string AliasFile() const { return dir_ + "/aliases.ini"; }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  // Writes the alias file.
  void WriteAliases(const std::string& text) const { std::ofstream(AliasFile()) << text; }
  // An alias file with one alias TESTDB on test.db, created on first connect.
  std::string AddTestAlias() const {
    WriteAliases("[TESTDB]\nDRIVER=SQLITE\nPATH=" + Path("test.db") + "\nCREATE=TRUE\n");
    return Path("test.db");
  }

 private:
  void Save(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    saved_[name] = {v ? v : "", v != nullptr};
  }

  std::string dir_;
  std::map<std::string, std::pair<std::string, bool>> saved_;
};
