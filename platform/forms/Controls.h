// The base of the form's controls: a component that owns one Qt widget placed on a form,
// with bounds, anchors, tab order and the enabled state.
#pragma once

#include <cstdint>
#include <string>

#include <QPointer>
#include <QWidget>

#include "platform/rtl/Component.h"

class TForm;

// Sides of the parent a control keeps its distance to when the parent is resized.
enum TAnchorKind : std::uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = std::uint8_t;

// A colour code of the original palette; only the two the forms use.
enum class TColor : std::uint8_t { clWindow, clBtnFace };

class TControl : public TComponent {
 public:
  // The control lives on AParent's window and is owned (freed) by AOwner.
  TControl(TComponent* AOwner, TForm* AParent, QWidget* widget);
  // Deletes the widget unless its window has already gone.
  ~TControl() override;
  std::string ClassName() const override { return "TControl"; }

  QWidget* Widget() const { return widget_; }
  TForm* Parent() const { return parent_; }

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  // Places the control and remembers its distances to the parent's sides for the anchors.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors) { anchors_ = anchors; }
  // Applies the anchors to a new parent client size.
  void ParentResized(int clientWidth, int clientHeight);

  int TabOrder = 0;
  bool GetEnabled() const;
  void SetEnabled(bool enabled);
  void SetColor(TColor color);

 protected:
  // Puts another widget in the old one's place (parent, bounds, enabled state, palette)
  // and deletes the old one.
  void ReplaceWidget(QWidget* widget);

 private:
  QPointer<QWidget> widget_;
  TForm* parent_ = nullptr;
  TAnchors anchors_ = akLeft | akTop;
  int rightGap_ = 0;   // parent client width - right edge, when the bounds were set
  int bottomGap_ = 0;  // parent client height - bottom edge
};
