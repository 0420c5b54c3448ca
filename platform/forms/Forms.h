// The application object with its message loop and default exception handler, and the
// form: a top-level window that holds the controls and keeps their anchors on resize.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Hooks.h"

class QApplication;
class QWidget;
class TControl;
class TFormWidget;

enum class TPosition : unsigned char { poDesigned, poScreenCenter };

class TForm : public TComponent {
 public:
  explicit TForm(TComponent* AOwner);
  // Frees the controls before the window that holds their widgets.
  ~TForm() override;
  std::string ClassName() const override { return "TForm"; }

  QWidget* Widget() const;
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  // The window's client area; setting it does not move the anchored controls.
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientSize(int width, int height);
  void SetLeftTop(int left, int top);
  TPosition Position = TPosition::poDesigned;
  // The font of the window and its controls: a family name and a height in pixels.
  void SetFont(const std::string& family, int pixelHeight);

  // Shows the window, centred on the screen for poScreenCenter, with the focus chain in
  // the order of the controls' TabOrder.
  void Show();
  void Close();
  // Asked when the window is about to close (by Close or by the user); setting CanClose
  // to false keeps it open.
  std::function<void(TObject* Sender, bool& CanClose)> OnCloseQuery;

  // Called by the controls placed on this form.
  void AddControl(TControl* control);
  void RemoveControl(TControl* control);
  // Moves the anchored controls after the window was resized.
  void Resized();

 private:
  void ApplyTabOrder();

  std::unique_ptr<TFormWidget> widget_;
  std::vector<TControl*> controls_;
  int designWidth_ = 0;  // client size when it was last set
  int designHeight_ = 0;
};

// The application object. It owns the Qt application and the forms, installs the Qt
// message box and message processing as the system's hooks, and keeps every exception
// from crossing the Qt event loop: one that escapes an event handler is shown in a modal
// box and the program goes on.
class TApplication : public TComponent {
 public:
  // Qt reads its own options (for example -platform) from the arguments.
  TApplication(int& argc, char** argv);
  ~TApplication() override;
  std::string ClassName() const override { return "TApplication"; }

  void Initialize() {}
  // Creates a form owned by the application; the first one becomes the main form.
  template <class T>
  void CreateForm(T*& Reference) {
    T* form = new T(this);
    Reference = form;
    if (!MainForm_) MainForm_ = form;
  }
  TForm* MainForm() const { return MainForm_; }
  // Shows the main form and runs the message loop until the main form closes.
  void Run();
  // Processes the pending window messages, then returns.
  void ProcessMessages();
  // The default exception handler: call it from a catch block; shows the exception's
  // message in a modal box (through the ShowMessage hook) and returns.
  static void HandleException();
  std::string Title;

  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  std::unique_ptr<QApplication> app_;
  TForm* MainForm_ = nullptr;
  TShowMessageHook oldShowMessage_;
  TProcessMessagesHook oldProcessMessages_;
};

extern TApplication* Application;

// The message loop's share of a long run: pending messages are processed at most once per
// frame, so a loop that calls ProcessMessages after every step stays fast.
void ProcessMessagesThrottled();
