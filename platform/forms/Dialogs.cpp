#include "platform/forms/Dialogs.h"

#include <vector>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "platform/forms/Forms.h"
#include "platform/forms/TextCodec.h"
#include "platform/rtl/StrUtils.h"

namespace {

TOpenDialogHook& OpenDialogHook() {
  static TOpenDialogHook hook;
  return hook;
}

std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = s.find(separator, start);
    parts.push_back(s.substr(start, end == std::string_view::npos ? s.npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// "*.sql" becomes "*.[sS][qQ][lL]": Qt's patterns are case-sensitive on Linux.
std::string CaseFreePattern(std::string_view pattern) {
  if (pattern == "*.*") return "*";
  std::string out;
  for (unsigned char c : pattern) {
    if (!IsAsciiAlpha(c)) {
      out += static_cast<char>(c);
      continue;
    }
    out += '[';
    out += static_cast<char>(c | 0x20);
    out += static_cast<char>(c & ~0x20);
    out += ']';
  }
  return out;
}

}  // namespace

void ShowMessageBox(const std::string& text) {
  const QString title = Application ? ToQString(Application->Title) : QString();
  QMessageBox::information(QApplication::activeWindow(), title, ToQString(text));
}

TOpenDialogHook SetOpenDialogHook(TOpenDialogHook hook) {
  TOpenDialogHook old = std::move(OpenDialogHook());
  OpenDialogHook() = std::move(hook);
  return old;
}

QStringList QtNameFilters(std::string_view filter) {
  QStringList filters;
  if (filter.empty()) return filters;
  const std::vector<std::string_view> parts = Split(filter, '|');
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string patterns;
    for (std::string_view pattern : Split(parts[i + 1], ';')) {
      const std::string trimmed = Trim(pattern);
      if (trimmed.empty()) continue;
      if (!patterns.empty()) patterns += ' ';
      patterns += CaseFreePattern(trimmed);
    }
    // Qt reads the patterns from the last parentheses; the dialog hides them and shows
    // the description as written.
    filters << ToQString(std::string(parts[i]) + " (" + patterns + ")");
  }
  return filters;
}

bool TOpenDialog::Execute() {
  if (OpenDialogHook()) return OpenDialogHook()(*this);
  // The file mode stays at its default: a typed name of a file that does not exist is
  // accepted too, and the caller decides what to do with it.
  QFileDialog dialog(QApplication::activeWindow());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  const QStringList filters = QtNameFilters(Filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!FileName.empty()) dialog.selectFile(ToQString(FileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  FileName = FileNameFromQString(dialog.selectedFiles().first());
  return true;
}
