/*
 * Ties a component to one Qt widget on a form. The constructor puts the widget in the form's
 * window and registers the control, and the form then passes size changes to ParentResized, which
 * works from the gaps SetBounds recorded. The widget pointer becomes null when Qt deletes the
 * widget first, so the accessors test it.
 */
#include "platform/forms/Controls.h"

#include <algorithm>

#include <QPalette>

#include "platform/forms/Forms.h"

TControl::TControl(TComponent* AOwner, TForm* AParent, QWidget* widget)
    : TComponent(AOwner), widget_(widget), parent_(AParent) {
  if (parent_) {
    widget_->setParent(parent_->Widget());
    parent_->AddControl(this);
  }
  // setParent hides a widget, so it has to be shown again; in a window not yet shown it appears
  // with the window.
  widget_->show();
}

TControl::~TControl() {
  if (parent_) parent_->RemoveControl(this);
  delete widget_.data();
}

int TControl::Left() const {
  return widget_ ? widget_->x() : 0;
}
int TControl::Top() const {
  return widget_ ? widget_->y() : 0;
}
int TControl::Width() const {
  return widget_ ? widget_->width() : 0;
}
int TControl::Height() const {
  return widget_ ? widget_->height() : 0;
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (!widget_) return;
  widget_->setGeometry(ALeft, ATop, AWidth, AHeight);
  if (!parent_) return;
  // The gaps come from the parent's size at this moment, so the form needs its client size first.
  rightGap_ = parent_->ClientWidth() - (ALeft + AWidth);
  bottomGap_ = parent_->ClientHeight() - (ATop + AHeight);
}

void TControl::ParentResized(int clientWidth, int clientHeight) {
  if (!widget_) return;
  QRect r = widget_->geometry();
  // With left 300, width 80 and a client width of 400 the gap is 20. At 500 the right edge goes to
  // 480: akRight alone moves the control to 400, while with akLeft it stays at 300 and grows to
  // 180.
  if (anchors_ & akRight) {
    const int right = clientWidth - rightGap_;
    if (anchors_ & akLeft)
      r.setWidth(std::max(0, right - r.left()));
    else
      r.moveLeft(right - r.width());
  }
  if (anchors_ & akBottom) {
    const int bottom = clientHeight - bottomGap_;
    if (anchors_ & akTop)
      r.setHeight(std::max(0, bottom - r.top()));
    else
      r.moveTop(bottom - r.height());
  }
  widget_->setGeometry(r);
}

bool TControl::GetEnabled() const {
  return widget_ && widget_->isEnabled();
}

void TControl::SetEnabled(bool enabled) {
  if (widget_) widget_->setEnabled(enabled);
}

void TControl::SetColor(TColor color) {
  if (!widget_) return;
  QPalette palette = widget_->palette();
  const QPalette::ColorRole role = color == TColor::clBtnFace ? QPalette::Button : QPalette::Base;
  palette.setColor(QPalette::Base, palette.color(role));
  widget_->setPalette(palette);
}

void TControl::ReplaceWidget(QWidget* widget) {
  QWidget* old = widget_.data();
  if (old) {
    widget->setParent(old->parentWidget());
    widget->setGeometry(old->geometry());
    widget->setEnabled(old->isEnabled());
    widget->setPalette(old->palette());
  }
  widget_ = widget;
  widget->show();
  delete old;
}
