/*
 * Wraps a Qt line edit and a Qt push button as form controls, converting text with TextCodec.h in
 * both directions. Text and state live in the Qt widget alone, fetched through Widget() at each
 * call. When that is null, getters return an empty string or false and setters do nothing.
 */
#include "platform/forms/StdCtrls.h"

#include <QLineEdit>
#include <QPushButton>

#include "platform/forms/Forms.h"
#include "platform/forms/TextCodec.h"

TEdit::TEdit(TComponent* AOwner, TForm* AParent) : TControl(AOwner, AParent, new QLineEdit) {}

QLineEdit* TEdit::Edit() const {
  return static_cast<QLineEdit*>(Widget());
}
std::string TEdit::Text() const {
  return Edit() ? FromQString(Edit()->text()) : std::string();
}
void TEdit::SetText(const std::string& text) {
  if (Edit()) Edit()->setText(ToQString(text));
}
bool TEdit::GetReadOnly() const {
  return Edit() && Edit()->isReadOnly();
}
void TEdit::SetReadOnly(bool readOnly) {
  if (Edit()) Edit()->setReadOnly(readOnly);
}

TBitBtn::TBitBtn(TComponent* AOwner, TForm* AParent) : TControl(AOwner, AParent, new QPushButton) {
  // Enter presses a focused button, as Space does; a Qt button outside a dialog takes
  // only Space.
  Button()->setAutoDefault(true);
  // Qt does not support exceptions thrown through its signal delivery, so this slot catches all of
  // them; a direct call of Click() bypasses the catch.
  QObject::connect(Button(), &QPushButton::clicked, [this] {
    try {
      Click();
    } catch (...) {
      TApplication::HandleException();
    }
  });
}

QPushButton* TBitBtn::Button() const {
  return static_cast<QPushButton*>(Widget());
}
std::string TBitBtn::Caption() const {
  return Button() ? FromQString(Button()->text()) : std::string();
}
void TBitBtn::SetCaption(const std::string& caption) {
  if (Button()) Button()->setText(ToQString(caption));
}

void TBitBtn::Click() {
  if (OnClick) OnClick(this);
}
