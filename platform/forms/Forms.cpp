/*
 * Maps forms and the application object onto Qt windows and the Qt event loop. A form's window
 * passes each resize to the form, which hands the new client size to its controls, and a close
 * goes through the form's handler first. Exceptions leaving an event handler are caught where Qt
 * delivers events and end up in the ShowMessage hook. The application object has to exist before a
 * form is made, since Qt widgets need a QApplication.
 */
#include "platform/forms/Forms.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>

#include "platform/forms/Controls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TextCodec.h"
#include "platform/rtl/Exceptions.h"

TApplication* Application = nullptr;

// The window of a form: reports resizes so that the anchored controls follow, and asks the
// form before it closes.
class TFormWidget : public QWidget {
 public:
  explicit TFormWidget(TForm* form) : form_(form) {}

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    form_->Resized();
  }
  void closeEvent(QCloseEvent* event) override {
    // Without a handler, or with one that leaves the flag alone, the window closes.
    bool canClose = true;
    if (form_->OnCloseQuery) form_->OnCloseQuery(form_, canClose);
    event->setAccepted(canClose);
  }

 private:
  TForm* form_;
};

namespace {

// Catches whatever an event handler lets escape, so that no exception unwinds through Qt.
class TQtApplication : public QApplication {
 public:
  TQtApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (...) {
      TApplication::HandleException();
      // False tells Qt that the event was not handled.
      return false;
    }
  }
};

}  // namespace

// --- TForm ---

TForm::TForm(TComponent* AOwner)
    : TComponent(AOwner), widget_(std::make_unique<TFormWidget>(this)) {}

TForm::~TForm() {
  while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
}

QWidget* TForm::Widget() const {
  return widget_.get();
}
std::string TForm::Caption() const {
  return FromQString(widget_->windowTitle());
}
void TForm::SetCaption(const std::string& caption) {
  widget_->setWindowTitle(ToQString(caption));
}
int TForm::ClientWidth() const {
  return widget_->width();
}
int TForm::ClientHeight() const {
  return widget_->height();
}

void TForm::SetClientSize(int width, int height) {
  designWidth_ = width;
  designHeight_ = height;
  widget_->resize(width, height);
}

void TForm::SetLeftTop(int left, int top) {
  widget_->move(left, top);
}

void TForm::SetFont(const std::string& family, int pixelHeight) {
  QFont font(ToQString(family));
  font.setPixelSize(pixelHeight);
  widget_->setFont(font);
}

void TForm::Show() {
  ApplyTabOrder();
  if (Position == TPosition::poScreenCenter) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      // The frame keeps its size and only its centre moves; without a primary screen the window
      // stays where it is.
      QRect frame = widget_->frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      widget_->move(frame.topLeft());
    }
  }
  widget_->show();
}

void TForm::Close() {
  widget_->close();
}

void TForm::AddControl(TControl* control) {
  controls_.push_back(control);
}

void TForm::RemoveControl(TControl* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

void TForm::Resized() {
  // Resizes are ignored until SetClientSize has stored a size that is not 0 by 0.
  if (designWidth_ == 0 && designHeight_ == 0) return;
  for (TControl* control : controls_) control->ParentResized(ClientWidth(), ClientHeight());
}

void TForm::ApplyTabOrder() {
  // Sorts a copy, so controls_ stays in the order of adding. The stable sort keeps that order
  // among equal values: TabOrder 2, 0, 0 gives second, third, first.
  std::vector<TControl*> order = controls_;
  std::stable_sort(order.begin(), order.end(),
                   [](const TControl* a, const TControl* b) { return a->TabOrder < b->TabOrder; });
  for (size_t i = 1; i < order.size(); ++i)
    QWidget::setTabOrder(order[i - 1]->Widget(), order[i]->Widget());
}

// --- TApplication ---

TApplication::TApplication(int& argc, char** argv)
    : TComponent(nullptr), app_(std::make_unique<TQtApplication>(argc, argv)) {
  Application = this;
  Title = FromQString(QCoreApplication::applicationName());
  oldShowMessage_ = SetShowMessageHook(ShowMessageBox);
  oldProcessMessages_ = SetProcessMessagesHook(ProcessMessagesThrottled);
}

TApplication::~TApplication() {
  // The forms go while the Qt application still exists.
  while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
  // The hooks go back only after the forms are deleted, so code run by their destructors still
  // reaches the ones installed here.
  SetShowMessageHook(oldShowMessage_);
  SetProcessMessagesHook(oldProcessMessages_);
  if (Application == this) Application = nullptr;
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  // Keeps MainForm_ from dangling once the main form is removed; Run then returns at once.
  if (Operation == TOperation::opRemove && AComponent == MainForm_) MainForm_ = nullptr;
  TComponent::Notification(AComponent, Operation);
}

void TApplication::Run() {
  if (!MainForm_) return;
  MainForm_->Show();
  app_->exec();
}

void TApplication::ProcessMessages() {
  QCoreApplication::processEvents();
}

void TApplication::HandleException() {
  try {
    // Rethrows the exception being handled to sort it by type; with none active this would end the
    // program.
    throw;
  } catch (const Exception& e) {
    ShowMessage(e.Message());
  } catch (const std::exception& e) {
    ShowMessage(e.what());
  } catch (...) {
    ShowMessage("Unknown exception");
  }
}

void ProcessMessagesThrottled() {
  using Clock = std::chrono::steady_clock;
  static Clock::time_point last{};
  const Clock::time_point now = Clock::now();
  // Calls at 100, 110 and 116 ms process events at 100 and 116; the skipped one leaves them
  // pending.
  if (now - last < std::chrono::milliseconds(16)) return;
  // Set before processing, so a handler that calls back within 16 ms returns instead of nesting
  // another round.
  last = now;
  QCoreApplication::processEvents();
}
