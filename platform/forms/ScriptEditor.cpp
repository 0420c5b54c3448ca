#include "platform/forms/ScriptEditor.h"

#include <cstdint>
#include <cstring>

#include <QAccessibleWidget>
#include <QKeyEvent>

#include "platform/forms/TextCodec.h"

namespace {

// The editor's own accessibility interface answers every caret move with the caret's
// offset in characters, counted from the start of the text: near the end of a script of
// 100 MB each key, click or arrow key would cost a scan of all of it. The pane is
// described as a plain editable text widget instead.
QAccessibleInterface* PlainEditorAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String("QsciScintillaBase") || !object->isWidgetType()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
}

// Qt asks the factory installed last first; the editor installs its own when the first
// editor is made, so this one goes in after it.
void InstallPlainAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(PlainEditorAccessible);
    return true;
  }();
  (void)installed;
}

}  // namespace

TScriptEditor::TScriptEditor() {
  InstallPlainAccessible();
  NewDocument();
  SendScintilla(SCI_SETWRAPMODE, long{SC_WRAP_NONE});
  SendScintilla(SCI_SETMARGINWIDTHN, 1UL, 0L);  // no symbol margin
  // The horizontal range follows the widest line shown so far.
  SendScintilla(SCI_SETSCROLLWIDTH, 1L);
  SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1L);
  // No change notices: the editor hands each change to the accessibility layer with the
  // changed text as a Qt string and its offset counted from the start of the text, which
  // costs a scan of the text before it for every key typed. Nothing in the program listens
  // to them.
  SendScintilla(SCI_SETMODEVENTMASK, 0L);
}

// Styles would cost one byte more for every byte of text (the pane colours nothing); undo
// steps would hold a second copy of every text put in. The old document goes.
void TScriptEditor::NewDocument() {
  const long document = SendScintilla(SCI_CREATEDOCUMENT, 0UL, long{SC_DOCUMENTOPTION_STYLES_NONE});
  SendScintilla(SCI_SETDOCPOINTER, 0UL, document);
  SendScintilla(SCI_RELEASEDOCUMENT, 0UL, document);  // the editor holds it
  SendScintilla(SCI_SETCODEPAGE, long{SC_CP_UTF8});
  SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
}

void TScriptEditor::AppendUtf8(std::string_view bytes) {
  if (bytes.empty()) return;
  const auto size = static_cast<long>(bytes.size());
  // A large text takes its room in one step, with some to spare: the editor would otherwise
  // grow its buffer in steps while it takes the text, and once more (a copy of all of it)
  // on the first key typed. Small appends leave the growing to the editor.
  if (size > kTypingRoom)
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(Length() + size + kTypingRoom));
  SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(size), bytes.data());
}

void TScriptEditor::AppendShown(std::string_view bytes, bool utf8) {
  const std::vector<TCut> cuts = FindCuts(bytes, utf8);
  if (cuts.empty()) {
    if (utf8)
      AppendUtf8(bytes);
    else
      AppendUtf8(Windows1252ToUtf8(bytes));
    return;
  }
  std::string shown;
  auto keep = [&](std::string_view piece) {
    if (utf8)
      shown.append(piece);
    else
      shown += Windows1252ToUtf8(piece);
  };
  size_t done = 0;  // bytes of the text shown or left out so far
  for (const TCut& cut : cuts) {
    keep(bytes.substr(done, cut.At - done));
    shown += CutMark(cut.LineEnd - cut.At);
    done = cut.LineEnd;
  }
  keep(bytes.substr(done));
  AppendUtf8(shown);
}

// Lines are found by LF first (a fast scan); only a stretch between two LFs that is longer
// than the limit is looked at for lone CRs, which end lines of their own.
std::vector<TScriptEditor::TCut> TScriptEditor::FindCuts(std::string_view bytes, bool utf8) {
  std::vector<TCut> cuts;
  auto checkLine = [&](size_t start, size_t end) {
    if (end - start > kShownLineBytes)
      cuts.push_back({start + ShownLineEnd(bytes.substr(start, end - start), utf8), end});
  };
  size_t lineStart = 0;
  while (lineStart < bytes.size()) {
    const void* lf = std::memchr(bytes.data() + lineStart, '\n', bytes.size() - lineStart);
    const size_t lfAt =
        lf ? static_cast<size_t>(static_cast<const char*>(lf) - bytes.data()) : bytes.size();
    if (lfAt - lineStart > kShownLineBytes) {
      size_t start = lineStart;
      while (const void* cr = std::memchr(bytes.data() + start, '\r', lfAt - start)) {
        const size_t crAt = static_cast<size_t>(static_cast<const char*>(cr) - bytes.data());
        checkLine(start, crAt);
        start = crAt + 1;
      }
      checkLine(start, lfAt);
    }
    lineStart = lfAt + 1;
  }
  return cuts;
}

bool TScriptEditor::focusNextPrevChild(bool next) {
  return QAbstractScrollArea::focusNextPrevChild(next);
}

void TScriptEditor::keyPressEvent(QKeyEvent* event) {
  const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
  if (!tab) return QsciScintillaBase::keyPressEvent(event);
  // Plain Tab and Shift+Tab come here only when the form did not move the focus itself;
  // Ctrl+Tab always does.
  const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
  focusNextPrevChild(!back);
  event->accept();
}
