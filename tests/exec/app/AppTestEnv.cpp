/*
 * Registers a global test environment during static initialization, so the application object
 * exists before the first test runs. Its two hooks share state with the functions below: shown
 * messages collect in one list, and the open dialog answers from nextDialogFile, which stays set
 * until changed.
 */
#include "AppTestEnv.h"

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>
#include <QCoreApplication>

#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Hooks.h"

namespace {

std::string nextDialogFile;

class TAppEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    // The 0 keeps a platform already set; Qt reads it when the application is created.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    app_ = std::make_unique<TApplication>(argc_, argv_);
    SetShowMessageHook([](const std::string& text) { ShownMessages().push_back(text); });
    SetOpenDialogHook([](TOpenDialog& dialog) {
      if (nextDialogFile.empty()) return false;
      dialog.FileName = nextDialogFile;
      return true;
    });
  }
  void TearDown() override {
    SetOpenDialogHook(nullptr);
    app_.reset();
  }

 private:
  int argc_ = 1;
  char name_[9] = "test_app";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<TApplication> app_;
};

const testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new TAppEnvironment);

}  // namespace

std::vector<std::string>& ShownMessages() {
  static std::vector<std::string> messages;
  return messages;
}

void SetNextDialogFile(const std::string& fileName) {
  nextDialogFile = fileName;
}

void PumpEvents() {
  QCoreApplication::processEvents();
}
