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

#include "platform/forms/LineView.h"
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

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace

int TRichEditLines::Count() const {
  if (TLineView* view = owner_->LineView()) return view->Count();
  const_cast<TRichEditLines*>(this)->Flush();
  QPlainTextEdit* editor = owner_->Editor();
  if (!editor || !haveLines_) return 0;
  return editor->document()->blockCount();
}

std::string TRichEditLines::Strings(int index) const {
  if (index < 0 || index >= Count()) return {};
  if (TLineView* view = owner_->LineView()) return view->Line(index);
  return FromQString(owner_->Editor()->document()->findBlockByNumber(index).text());
}

std::string TRichEditLines::Text() const {
  std::string text;
  const int count = Count();
  if (TLineView* view = owner_->LineView()) {
    for (int i = 0; i < count; ++i) text += view->Line(i) + "\r\n";
    return text;
  }
  if (count == 0) return text;
  for (QTextBlock block = owner_->Editor()->document()->begin(); block.isValid();
       block = block.next()) {
    text += FromQString(block.text());
    text += "\r\n";
  }
  return text;
}

void TRichEditLines::SetText(const std::string& text) {
  pending_.clear();
  pendingCount_ = 0;
  flushScheduled_ = false;  // a replaced editor took its pending flush with it
  if (TLineView* view = owner_->LineView()) {
    view->SetLines(SplitLines(text));
    return;
  }
  QPlainTextEdit* editor = owner_->Editor();
  if (!editor) return;
  const std::string_view body = WithoutTrailingBreak(text);
  editor->setPlainText(ToQString(ToEditorLineBreaks(body)));
  haveLines_ = !text.empty();
}

void TRichEditLines::Add(const std::string& line) {
  if (TLineView* view = owner_->LineView()) {
    // A text with line breaks gives one line per part, as in the editor.
    if (line.find_first_of("\r\n") == std::string::npos) return view->Add(line);
    std::vector<std::string> parts = SplitLines(line);
    if (parts.empty()) parts.emplace_back();
    for (std::string& part : parts) view->Add(std::move(part));
    return;
  }
  if (haveLines_ || pendingCount_ > 0) pending_ += QChar(u'\n');
  pending_ += ToQString(ToEditorLineBreaks(WithoutTrailingBreak(line)));
  ++pendingCount_;
  ScheduleFlush();
}

void TRichEditLines::Clear() {
  pending_.clear();
  pendingCount_ = 0;
  scrollPending_ = false;
  haveLines_ = false;
  if (TLineView* view = owner_->LineView()) view->Clear();
  if (QPlainTextEdit* editor = owner_->Editor()) editor->clear();
}

void TRichEditLines::LoadFromFile(const std::string& fileName) {
  SetText(ReadFileToString(fileName));
}

void TRichEditLines::ScheduleFlush() {
  if (flushScheduled_ || !owner_->Editor()) return;
  flushScheduled_ = true;
  QTimer::singleShot(0, owner_->Editor(), [this] { Flush(); });
}

void TRichEditLines::Flush() {
  flushScheduled_ = false;
  QPlainTextEdit* editor = owner_->Editor();
  if (!editor) return;
  if (pendingCount_ > 0) {
    QTextCursor cursor(editor->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(pending_);
    editor->setTextCursor(cursor);
    pending_.clear();
    pendingCount_ = 0;
    haveLines_ = true;
  }
  if (scrollPending_) {
    scrollPending_ = false;
    editor->ensureCursorVisible();
  }
}

void TRichEditLines::ScrollCaretAfterFlush() {
  if (TLineView* view = owner_->LineView()) {
    view->ScrollToEnd();
    return;
  }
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
  return readOnly_ ? nullptr : static_cast<QPlainTextEdit*>(Widget());
}

TLineView* TRichEdit::LineView() const {
  return readOnly_ ? static_cast<TLineView*>(Widget()) : nullptr;
}

void TRichEdit::SetReadOnly(bool readOnly) {
  if (readOnly == readOnly_ || !Widget()) return;
  const std::string text = lines_->Text();
  if (readOnly) {
    ReplaceWidget(new TLineView);
  } else {
    auto* editor = new QPlainTextEdit;
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor->setUndoRedoEnabled(false);
    ReplaceWidget(editor);
  }
  readOnly_ = readOnly;
  SetScrollBars(scrollBars_);
  lines_->SetText(text);
}

void TRichEdit::SetScrollBars(TScrollStyle style) {
  scrollBars_ = style;
  auto* area = static_cast<QAbstractScrollArea*>(Widget());
  if (!area) return;
  const bool horizontal = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
  const bool vertical = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
  area->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  area->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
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
