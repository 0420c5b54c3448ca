#include "platform/forms/ComCtrls.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include <Qsci/qsciscintillabase.h>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>

#include "platform/forms/LineView.h"
#include "platform/forms/ScriptEditor.h"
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

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

TScriptEditor* ScriptEditorOf(const TRichEdit* pane) {
  return static_cast<TScriptEditor*>(pane->Editor());
}

// Bytes as the editor holds them: UTF-8 when they are valid UTF-8, else read as Windows-1252.
std::string EditorBytes(std::string_view bytes) {
  return IsValidUtf8(bytes) ? std::string(bytes) : Windows1252ToUtf8(bytes);
}

// Every line break (CR LF, lone CR, lone LF) as CR LF, appended to out.
void AppendWithListBreaks(std::string& out, std::string_view text) {
  size_t done = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    out.append(text.substr(done, i - done)).append("\r\n");
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    done = i + 1;
  }
  out.append(text.substr(done));
}

}  // namespace

int TRichEditLines::Count() const {
  if (TLineView* view = owner_->LineView()) return view->Count();
  const_cast<TRichEditLines*>(this)->Flush();
  QsciScintillaBase* editor = owner_->Editor();
  if (!editor || !haveLines_) return 0;
  return static_cast<int>(editor->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
}

std::string TRichEditLines::Strings(int index) const {
  if (index < 0 || index >= Count()) return {};
  if (TLineView* view = owner_->LineView()) return std::string(view->Line(index));
  QsciScintillaBase* editor = owner_->Editor();
  const auto line = static_cast<unsigned long>(index);
  const long start = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
  const long end = editor->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
  if (end <= start) return {};
  const long bytes = editor->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER,
                                           static_cast<unsigned long>(start), end - start);
  return std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(end - start));
}

std::string TRichEditLines::Text() const {
  std::string text;
  const int count = Count();
  if (TLineView* view = owner_->LineView()) {
    for (int i = 0; i < count; ++i) text.append(view->Line(i)).append("\r\n");
    return text;
  }
  if (count == 0) return text;
  QsciScintillaBase* editor = owner_->Editor();
  const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  const long bytes = editor->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER);
  text.reserve(static_cast<size_t>(length) + static_cast<size_t>(count) + 2);
  AppendWithListBreaks(
      text, std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length)));
  text += "\r\n";
  return text;
}

void TRichEditLines::SetEditorText(std::string_view bytes) {
  TScriptEditor* editor = ScriptEditorOf(owner_);
  editor->NewDocument();
  const bool utf8 = IsValidUtf8(bytes);
  // A byte-order mark is no part of the shown text.
  if (utf8 && bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) bytes.remove_prefix(kUtf8Bom.size());
  editor->AppendShown(bytes, utf8);
  editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
}

void TRichEditLines::SetText(const std::string& text) {
  pending_.clear();
  pendingCount_ = 0;
  flushScheduled_ = false;  // a replaced editor took its pending flush with it
  if (TLineView* view = owner_->LineView()) {
    view->SetLines(SplitLines(text));
    return;
  }
  if (!owner_->Editor()) return;
  SetEditorText(WithoutTrailingBreak(text));
  haveLines_ = !text.empty();
}

void TRichEditLines::Add(const std::string& line) {
  if (TLineView* view = owner_->LineView()) {
    // A text with line breaks gives one line per part, as in the editor.
    if (line.find('\n') == std::string::npos && line.find('\r') == std::string::npos)
      return view->Add(line);
    std::vector<std::string> parts = SplitLines(line);
    if (parts.empty()) parts.emplace_back();
    for (const std::string& part : parts) view->Add(part);
    return;
  }
  if (haveLines_ || pendingCount_ > 0) pending_ += '\n';
  pending_ += EditorBytes(ToEditorLineBreaks(WithoutTrailingBreak(line)));
  ++pendingCount_;
  ScheduleFlush();
}

void TRichEditLines::Clear() {
  pending_.clear();
  pendingCount_ = 0;
  scrollPending_ = false;
  haveLines_ = false;
  if (TLineView* view = owner_->LineView()) view->Clear();
  if (owner_->Editor()) ScriptEditorOf(owner_)->NewDocument();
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
  if (!owner_->Editor()) return;
  TScriptEditor* editor = ScriptEditorOf(owner_);
  if (pendingCount_ > 0) {
    editor->AppendShown(pending_, true);
    editor->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION,
                          static_cast<unsigned long>(editor->Length()));
    pending_.clear();
    pendingCount_ = 0;
    haveLines_ = true;
  }
  if (scrollPending_) {
    scrollPending_ = false;
    editor->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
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
    : TControl(AOwner, AParent, new TScriptEditor),
      lines_(std::make_unique<TRichEditLines>(this)) {}

TRichEdit::~TRichEdit() = default;

QsciScintillaBase* TRichEdit::Editor() const {
  return readOnly_ ? nullptr : static_cast<QsciScintillaBase*>(Widget());
}

TLineView* TRichEdit::LineView() const {
  return readOnly_ ? static_cast<TLineView*>(Widget()) : nullptr;
}

void TRichEdit::SetReadOnly(bool readOnly) {
  if (readOnly == readOnly_ || !Widget()) return;
  const std::string text = lines_->Text();
  if (readOnly)
    ReplaceWidget(new TLineView);
  else
    ReplaceWidget(new TScriptEditor);
  readOnly_ = readOnly;
  SetScrollBars(scrollBars_);
  lines_->SetText(text);
}

void TRichEdit::SetScrollBars(TScrollStyle style) {
  scrollBars_ = style;
  const bool horizontal = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
  const bool vertical = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
  // The editor shows its scroll bars itself, each when it is switched on and needed.
  if (QsciScintillaBase* editor = Editor()) {
    editor->SendScintilla(QsciScintillaBase::SCI_SETHSCROLLBAR, long{horizontal});
    editor->SendScintilla(QsciScintillaBase::SCI_SETVSCROLLBAR, long{vertical});
    return;
  }
  auto* area = static_cast<QAbstractScrollArea*>(Widget());
  if (!area) return;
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
  ShowPosition();
}

void TProgressBar::SetMin(int value) {
  min_ = value;
  max_ = std::max(max_, min_);
  Update();
}

void TProgressBar::SetMax(int value) {
  if (std::max(value, min_) == max_) return;  // a load or a run sets it before each position
  max_ = std::max(value, min_);
  Update();
}

void TProgressBar::SetPosition(int value) {
  position_ = value;
  Update();
}

void TProgressBar::Update() {
  position_ = std::clamp(position_, min_, max_);
  if (!Widget()) return;
  // Nothing processes events while a script loads: the bar takes its position on the spot
  // (the Qt bar repaints itself then) at most every kShowEveryMs, so that it follows a load
  // at a bounded cost. In between, the position waits for the event loop, as in a run.
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  const long long nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  if (nowMs - lastShownMs_ >= kShowEveryMs) {
    lastShownMs_ = nowMs;
    ShowPosition();
    return;
  }
  if (showScheduled_) return;
  showScheduled_ = true;
  QTimer::singleShot(0, Widget(), [this] {
    showScheduled_ = false;
    ShowPosition();
  });
}

void TProgressBar::ShowPosition() {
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
