// The sample program's one window: loads a Local SQL script, shows it with its statement
// count, runs it against the demo alias and logs every step with a progress bar.
#pragma once

#include <string>

#include "platform/forms/Forms.h"

class TDatabase;
class TQVRConnectionBDE;
class TLocalSQLExec;
class TEdit;
class TBitBtn;
class TOpenDialog;
class TRichEdit;
class TProgressBar;

class TForm1 : public TForm {
 public:
  // Creates the components and controls with their settings and wires their events.
  explicit TForm1(TComponent* AOwner);
  std::string ClassName() const override { return "TForm1"; }

  // The form's components; the form owns and frees them.
  TDatabase* Database = nullptr;
  TQVRConnectionBDE* QVRConnectionBDE = nullptr;
  TLocalSQLExec* LocalSQLExec = nullptr;
  TEdit* EditFileName = nullptr;
  TBitBtn* BitBtn1 = nullptr;
  TOpenDialog* OpenDialog = nullptr;
  TRichEdit* MemoScript = nullptr;
  TBitBtn* BitBtn2 = nullptr;
  TRichEdit* MemoLog = nullptr;
  TProgressBar* ProgressBar = nullptr;

  // "Load script".
  void BitBtn1Click(TObject* Sender);
  // "Execute".
  void BitBtn2Click(TObject* Sender);
  void ShowErrorMessage(TObject* Sender, const std::string& ErrText);
  void LocalSQLExecLogNextLine(TObject* Sender, const std::string& LogText);
  void LocalSQLExecProgressUpdate(TObject* Sender, int Value, int MaxValue);
  // Appends a line to the log and keeps the caret in view.
  void AddLog(const std::string& Text);
  // Closing during a run stops it after the statement in progress; the window closes once
  // the run has ended.
  void FormCloseQuery(TObject* Sender, bool& CanClose);

  // True while a load or a run is in progress; both buttons are disabled then.
  bool Busy() const { return busy_; }

 private:
  class TBusyGuard;
  void CreateControls();
  void CreateDataComponents();
  // After a load: each error the parser recorded, as an "Error: " line with its position.
  void LogLoadMessages();

  bool busy_ = false;
  bool closeRequested_ = false;  // the window was asked to close while busy
};

extern TForm1* Form1;
