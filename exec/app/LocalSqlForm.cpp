#include "exec/app/LocalSqlForm.h"

#include "core/bde/qvrConnection_BDE.h"
#include "core/qvrMsgMngr.h"
#include "exec/qvrLocalSQLExec.h"
#include "exec/qvrSQL_Exec.h"
#include "platform/bde/Database.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"

TForm1* Form1 = nullptr;

// Disables both buttons for the length of a load or a run: their handlers would otherwise
// re-enter while the statement list and the query are in use.
class TForm1::TBusyGuard {
 public:
  explicit TBusyGuard(TForm1& form) : form_(form) {
    form_.busy_ = true;
    form_.BitBtn1->SetEnabled(false);
    form_.BitBtn2->SetEnabled(false);
  }
  ~TBusyGuard() {
    form_.BitBtn1->SetEnabled(true);
    form_.BitBtn2->SetEnabled(true);
    form_.busy_ = false;
    if (form_.closeRequested_) {
      form_.closeRequested_ = false;
      StopExecution = false;
      form_.Close();
    }
  }
  TBusyGuard(const TBusyGuard&) = delete;
  TBusyGuard& operator=(const TBusyGuard&) = delete;

 private:
  TForm1& form_;
};

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
  SetName("Form1");
  SetCaption("LocalSQLExec sample");
  SetLeftTop(70, 226);
  // Width 640 by Height 400 with the window frame; the client area is 632 by 373.
  SetClientSize(632, 373);
  SetFont("MS Shell Dlg 2", 11);
  Position = TPosition::poScreenCenter;
  OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
  CreateControls();
  CreateDataComponents();
}

void TForm1::CreateControls() {
  EditFileName = new TEdit(this, this);
  EditFileName->SetName("EditFileName");
  EditFileName->SetBounds(144, 8, 321, 21);
  EditFileName->SetColor(TColor::clBtnFace);
  // The field only displays the path; BitBtn1Click sets it from the dialog.
  EditFileName->SetReadOnly(true);
  EditFileName->TabOrder = 0;

  BitBtn1 = new TBitBtn(this, this);
  BitBtn1->SetName("BitBtn1");
  BitBtn1->SetBounds(464, 8, 81, 21);
  BitBtn1->SetCaption("Load script");
  BitBtn1->TabOrder = 1;
  BitBtn1->OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };

  MemoScript = new TRichEdit(this, this);
  MemoScript->SetName("MemoScript");
  MemoScript->SetBounds(8, 40, 617, 185);
  MemoScript->SetAnchors(akLeft | akTop | akRight);
  MemoScript->Lines()->SetText("< Script is empty >");
  MemoScript->SetScrollBars(TScrollStyle::ssBoth);
  MemoScript->TabOrder = 2;

  BitBtn2 = new TBitBtn(this, this);
  BitBtn2->SetName("BitBtn2");
  BitBtn2->SetBounds(552, 8, 75, 21);
  BitBtn2->SetCaption("Execute");
  BitBtn2->TabOrder = 3;
  BitBtn2->OnClick = [this](TObject* Sender) { BitBtn2Click(Sender); };

  MemoLog = new TRichEdit(this, this);
  MemoLog->SetName("MemoLog");
  MemoLog->SetBounds(8, 232, 617, 137);
  // Anchored to the bottom as well, unlike MemoScript, so the log takes up the extra height when
  // the window grows and the script box only widens.
  MemoLog->SetAnchors(akLeft | akTop | akRight | akBottom);
  MemoLog->Lines()->SetText("< Log >");
  MemoLog->SetReadOnly(true);
  MemoLog->SetScrollBars(TScrollStyle::ssBoth);
  MemoLog->TabOrder = 4;

  ProgressBar = new TProgressBar(this, this);
  ProgressBar->SetName("ProgressBar");
  ProgressBar->SetBounds(8, 8, 129, 21);
  ProgressBar->TabOrder = 5;
}

void TForm1::CreateDataComponents() {
  Database = new TDatabase(this);
  Database->SetName("Database");
  Database->AliasName = "DBDEMOS";
  Database->DatabaseName = "LocalDatabase";
  Database->SessionName = "Default";
  Database->TransIsolation = TTransIsolation::tiDirtyRead;
  QVRConnectionBDE = new TQVRConnectionBDE(this);
  QVRConnectionBDE->SetName("QVRConnectionBDE");
  QVRConnectionBDE->SetDatabase(Database);
  // Connection errors and executor errors go to the same handler, so both appear in the log as
  // "Error: " lines.
  QVRConnectionBDE->OnErrorMessage = [this](TObject* Sender, const std::string& ErrText) {
    ShowErrorMessage(Sender, ErrText);
  };

  LocalSQLExec = new TLocalSQLExec(this);
  LocalSQLExec->SetName("LocalSQLExec");
  LocalSQLExec->SetQVRConnection(QVRConnectionBDE);
  LocalSQLExec->BreakOnError = false;
  LocalSQLExec->OnLogNextLine = [this](TObject* Sender, const std::string& LogText) {
    LocalSQLExecLogNextLine(Sender, LogText);
  };
  LocalSQLExec->OnProgressUpdate = [this](TObject* Sender, int Value, int MaxValue) {
    LocalSQLExecProgressUpdate(Sender, Value, MaxValue);
  };
  LocalSQLExec->OnErrorMessage = [this](TObject* Sender, const std::string& ErrText) {
    ShowErrorMessage(Sender, ErrText);
  };

  OpenDialog = new TOpenDialog(this);
  OpenDialog->SetName("OpenDialog");
  OpenDialog->Filter = "Local SQL script (*.SQL)|*.sql|All files|*.*";
}

void TForm1::AddLog(const std::string& Text) {
  MemoLog->Lines()->Add(Text);
  MemoLog->ScrollCaret();
}

void TForm1::BitBtn1Click(TObject* /*Sender*/) {
  if (busy_) return;
  TBusyGuard guard(*this);
  if (!OpenDialog->Execute()) return;
  const std::string fileName = OpenDialog->FileName;
  // A load that fails changes nothing but the log: the field keeps naming the script that
  // "Execute" runs, so it takes the new name only once the executor has loaded the file.
  if (!FileExists(fileName)) {
    AddLog("File not found: " + fileName);
    return;
  }
  LocalSQLExec->LoadFromFile(fileName);
  EditFileName->SetText(fileName);
  MemoScript->Lines()->LoadFromFile(fileName);
  MemoLog->Lines()->Clear();
  AddLog("Script loaded: " + IntToStr(LocalSQLExec->StatementCount()) + " statements.");
  LogLoadMessages();
}

void TForm1::LogLoadMessages() {
  const TMsgManager* messages = LocalSQLExec->Messages();
  for (int i = 0; i < messages->Items.Count(); ++i) {
    const TMsgData* message = messages->Items[i];
    if (message->Kind != 2) continue;  // only the errors the parser recorded
    // The column is recorded 0-based; the position is shown 1-based, as the parser does.
    AddLog("Error: " + message->Text + " Line:" + IntToStr(message->Line) +
           " Pos:" + IntToStr(message->Column + 1));
  }
}

void TForm1::BitBtn2Click(TObject* /*Sender*/) {
  if (busy_) return;
  TBusyGuard guard(*this);
  // The connection is opened for this run and closed after it, so a load needs no connection. Log
  // lines and progress arrive through the events while Execute is working.
  QVRConnectionBDE->SetConnected(true);
  LocalSQLExec->Execute();
  QVRConnectionBDE->SetConnected(false);
}

void TForm1::FormCloseQuery(TObject* /*Sender*/, bool& CanClose) {
  if (!busy_) return;
  // The run sees the stop before its next statement and ends as a stopped run does: it
  // commits what ran and the form closes the connection.
  StopExecution = true;
  closeRequested_ = true;
  CanClose = false;
}

void TForm1::ShowErrorMessage(TObject* /*Sender*/, const std::string& ErrText) {
  AddLog("Error: " + ErrText);
}

void TForm1::LocalSQLExecLogNextLine(TObject* /*Sender*/, const std::string& LogText) {
  AddLog(LogText);
}

void TForm1::LocalSQLExecProgressUpdate(TObject* /*Sender*/, int Value, int MaxValue) {
  // The maximum is set before the position, since the new position may lie beyond the old range:
  // after a run of 10 steps, position 30 of 50 would not fit.
  ProgressBar->SetMax(MaxValue);
  ProgressBar->SetPosition(Value);
}
