// The modal message box and the open-file dialog. The dialog's showing step is a
// replaceable hook, so that headless runs pick a file without a window.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <QStringList>

#include "platform/rtl/Component.h"

// Shows text in a modal box titled by the application and returns when it is closed.
void ShowMessageBox(const std::string& text);

class TOpenDialog;
// Shows the dialog; true when the user chose a file (then in dialog.FileName).
using TOpenDialogHook = std::function<bool(TOpenDialog& dialog)>;
// Returns the hook it replaced; an empty function restores the Qt dialog.
TOpenDialogHook SetOpenDialogHook(TOpenDialogHook hook);

class TOpenDialog : public TComponent {
 public:
  using TComponent::TComponent;
  std::string ClassName() const override { return "TOpenDialog"; }

  // Pairs of description and patterns: "Text files (*.TXT)|*.txt;*.log|All files|*.*".
  std::string Filter;
  std::string FileName;

  // Shows the dialog (through the hook when one is set).
  bool Execute();
};

// The Qt name filters for a filter text. Patterns match names in either case, as on the
// system the scripts come from, and "*.*" matches every file, with or without a dot.
QStringList QtNameFilters(std::string_view filter);
