#include "platform/forms/ComCtrls.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include "platform/forms/TextCodec.h"
#include "platform/rtl/FileUtils.h"

namespace {

// The text without one trailing line break, as a string list drops it.
std::string_view WithoutTrailingBreak(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

}  // namespace

// --- TRichEditLines ---

namespace {

// The panes that hold collected lines not yet written to their editors.
std::vector<TRichEditLines*>& PendingPanes() {
  static std::vector<TRichEditLines*> panes;
  return panes;
}

void Unlist(TRichEditLines* lines) {
  std::vector<TRichEditLines*>& panes = PendingPanes();
  panes.erase(std::remove(panes.begin(), panes.end(), lines), panes.end());
}

}  // namespace

void FlushTextPanes() {
  // Flushing unlists the pane, so take a copy first.
  const std::vector<TRichEditLines*> panes = PendingPanes();
  for (TRichEditLines* lines : panes) lines->Flush();
}

TRichEditLines::~TRichEditLines() {
  Unlist(this);
}

int TRichEditLines::Count() const {
  const_cast<TRichEditLines*>(this)->Flush();
  QPlainTextEdit* editor = owner_->Editor();
  if (!editor || !haveLines_) return 0;
  return editor->document()->blockCount();
}

std::string TRichEditLines::Strings(int index) const {
  if (index < 0 || index >= Count()) return {};
  return FromQString(owner_->Editor()->document()->findBlockByNumber(index).text());
}

std::string TRichEditLines::Text() const {
  std::string text;
  if (Count() == 0) return text;
  for (QTextBlock block = owner_->Editor()->document()->begin(); block.isValid();
       block = block.next()) {
    text += FromQString(block.text());
    text += "\r\n";
  }
  return text;
}

void TRichEditLines::DropPending() {
  pending_.clear();
  pendingCount_ = 0;
  Unlist(this);
}

void TRichEditLines::SetText(const std::string& text) {
  DropPending();
  QPlainTextEdit* editor = owner_->Editor();
  if (!editor) return;
  const std::string_view body = WithoutTrailingBreak(text);
  editor->setPlainText(ToQString(ToEditorLineBreaks(body)));
  haveLines_ = !text.empty();
}

void TRichEditLines::Add(const std::string& line) {
  if (pendingCount_ == 0) PendingPanes().push_back(this);
  if (haveLines_ || pendingCount_ > 0) pending_ += QChar(u'\n');
  pending_ += ToQString(ToEditorLineBreaks(line));
  ++pendingCount_;
  ScheduleFlush();
}

void TRichEditLines::Clear() {
  DropPending();
  scrollPending_ = false;
  haveLines_ = false;
  if (QPlainTextEdit* editor = owner_->Editor()) editor->clear();
}

void TRichEditLines::LoadFromFile(const std::string& fileName) {
  SetText(ReadFileToString(fileName));
}

// Lines added while the event loop runs (not inside a long run) still reach the editor.
void TRichEditLines::ScheduleFlush() {
  if (flushScheduled_ || !owner_->Editor()) return;
  flushScheduled_ = true;
  QTimer::singleShot(0, owner_->Editor(), [this] {
    flushScheduled_ = false;
    Flush();
  });
}

void TRichEditLines::Flush() {
  QPlainTextEdit* editor = owner_->Editor();
  if (pendingCount_ > 0) {
    if (editor) {
      QTextCursor cursor(editor->document());
      cursor.movePosition(QTextCursor::End);
      cursor.insertText(pending_);
      editor->setTextCursor(cursor);
      haveLines_ = true;
    }
    DropPending();
  }
  if (scrollPending_ && editor) {
    scrollPending_ = false;
    editor->ensureCursorVisible();
  }
}

void TRichEditLines::ScrollCaretAfterFlush() {
  scrollPending_ = true;
  if (pendingCount_ == 0) Flush();
}

// --- TRichEdit ---

TRichEdit::TRichEdit(TComponent* AOwner, TForm* AParent)
    : TControl(AOwner, AParent, new QPlainTextEdit),
      lines_(std::make_unique<TRichEditLines>(this)) {
  Editor()->setLineWrapMode(QPlainTextEdit::NoWrap);
  // One undo step per batch would still keep every log line twice; the panes need none.
  Editor()->setUndoRedoEnabled(false);
}

TRichEdit::~TRichEdit() = default;

QPlainTextEdit* TRichEdit::Editor() const {
  return static_cast<QPlainTextEdit*>(Widget());
}

bool TRichEdit::GetReadOnly() const {
  return Editor() && Editor()->isReadOnly();
}

void TRichEdit::SetReadOnly(bool readOnly) {
  QPlainTextEdit* editor = Editor();
  if (!editor) return;
  editor->setReadOnly(readOnly);
  // A read-only pane keeps a caret, so the keyboard can select as well as the mouse.
  if (readOnly)
    editor->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TRichEdit::SetScrollBars(TScrollStyle style) {
  QPlainTextEdit* editor = Editor();
  if (!editor) return;
  const bool horizontal = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
  const bool vertical = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
  editor->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  editor->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TRichEdit::ScrollCaret() {
  lines_->ScrollCaretAfterFlush();
}

// --- TProgressBar ---

TProgressBar::TProgressBar(TComponent* AOwner, TForm* AParent)
    : TControl(AOwner, AParent, new QProgressBar) {
  auto* bar = static_cast<QProgressBar*>(Widget());
  bar->setTextVisible(false);
  bar->setRange(0, kShownScale);
  Update();
}

void TProgressBar::SetMin(int value) {
  min_ = value;
  max_ = std::max(max_, min_);
  Update();
}

void TProgressBar::SetMax(int value) {
  max_ = std::max(value, min_);
  Update();
}

void TProgressBar::SetPosition(int value) {
  position_ = value;
  Update();
}

void TProgressBar::Update() {
  position_ = std::clamp(position_, min_, max_);
  auto* bar = static_cast<QProgressBar*>(Widget());
  if (!bar) return;
  // The Qt bar runs over a fixed scale, so that it is touched only when the drawn length
  // can change, and an empty range shows full (Qt would show the busy state).
  const auto span = static_cast<std::int64_t>(max_) - min_;
  const int shown =
      span == 0
          ? kShownScale
          : static_cast<int>((static_cast<std::int64_t>(position_) - min_) * kShownScale / span);
  if (bar->value() != shown) bar->setValue(shown);
}
