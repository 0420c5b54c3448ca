// A test fixture with the program's real form over a SQLite file in a temporary folder: the
// demo alias points there, the open dialog's choice and the message boxes are replaced.
#pragma once

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QPushButton>
#include <QWidget>

#include "AppTestEnv.h"
#include "exec/app/LocalSqlForm.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/StringList.h"

class FormFixture : public testing::Test {
 protected:
  void SetUp() override {
    char folderTemplate[] = "/tmp/localsql-form-XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    folder = folderTemplate;
    dbFile = folder + "/demo.db";
    WriteFile(folder + "/aliases.ini",
              "[DBDEMOS]\nDRIVER=SQLITE\nPATH=" + dbFile + "\nCREATE=TRUE\n");
    setenv("LOCALSQL_ALIASES", (folder + "/aliases.ini").c_str(), 1);
    ShownMessages().clear();
    SetNextDialogFile("");
    form = std::make_unique<TForm1>(nullptr);
  }
  void TearDown() override {
    form.reset();
    unsetenv("LOCALSQL_ALIASES");
    std::filesystem::remove_all(folder);
  }

  static void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  // Writes a script into the folder; its full name.
  std::string Script(const std::string& name, const std::string& text) {
    const std::string fileName = folder + "/" + name;
    WriteFile(fileName, text);
    return fileName;
  }
  // "Load script" with the dialog choosing fileName.
  void Load(const std::string& fileName) {
    SetNextDialogFile(fileName);
    form->BitBtn1->Button()->click();
  }
  void Execute() { form->BitBtn2->Button()->click(); }
  // Shows the window as the active one, so that its controls take the focus and key events.
  void ShowActive() {
    form->Show();
    form->Widget()->activateWindow();
    PumpEvents();
  }
  std::vector<std::string> Log() const {
    std::vector<std::string> lines;
    for (int i = 0; i < form->MemoLog->Lines()->Count(); ++i)
      lines.push_back(form->MemoLog->Lines()->Strings(i));
    return lines;
  }
  std::string LastLog() const {
    const auto* lines = form->MemoLog->Lines();
    return lines->Count() ? lines->Strings(lines->Count() - 1) : std::string();
  }
  // One value of the first row of a query on the alias's SQLite file.
  std::string QueryValue(const std::string& sql) const {
    sqlite3* db = nullptr;
    std::string value = "<error>";
    if (sqlite3_open_v2(dbFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
          sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(statement, 0);
        value = text ? reinterpret_cast<const char*>(text) : "<null>";
      }
      sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
  }

  std::string folder;
  std::string dbFile;
  std::unique_ptr<TForm1> form;
};
