// The one-line edit and the push button with a caption and a click event.
#pragma once

#include <string>

#include "core/qvrTypes.h"
#include "platform/forms/Controls.h"

class QLineEdit;
class QPushButton;

class TEdit : public TControl {
 public:
  TEdit(TComponent* AOwner, TForm* AParent);
  std::string ClassName() const override { return "TEdit"; }
  QLineEdit* Edit() const;

  std::string Text() const;
  void SetText(const std::string& text);
  bool GetReadOnly() const;
  void SetReadOnly(bool readOnly);
};

// A button. A click (by the user, or Click()) raises OnClick; an exception that escapes
// the handler of a user's click goes to the application's default exception handler.
class TBitBtn : public TControl {
 public:
  TBitBtn(TComponent* AOwner, TForm* AParent);
  std::string ClassName() const override { return "TBitBtn"; }
  QPushButton* Button() const;

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  // Raises OnClick; exceptions pass to the caller.
  void Click();
  TNotifyEvent OnClick;
};
