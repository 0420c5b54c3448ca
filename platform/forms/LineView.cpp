#include "platform/forms/LineView.h"

#include <algorithm>
#include <cstring>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include "platform/forms/TextCodec.h"

TLineView::TLineView() {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
}

namespace {

constexpr size_t kBlockBytes = 64 * 1024;

// The bytes a line shows, near enough for the horizontal range.
size_t ShownBytes(std::string_view line) {
  return line.size() <= kShownLineBytes
             ? line.size()
             : kShownLineBytes + CutMark(line.size() - kShownLineBytes).size();
}

}  // namespace

std::string_view TLineView::Keep(std::string_view bytes) {
  if (bytes.empty()) return {};
  // Blocks hold 65536 bytes. A line over 16384 that does not fit is stored apart; a shorter one
  // starts a new block, so less than 16384 bytes stay unused at the old block's end.
  if (bytes.size() > roomSize_) {
    // A long line gets a block of its own; the block being filled keeps its room.
    if (bytes.size() > kBlockBytes / 4) {
      blocks_.push_back(std::make_unique_for_overwrite<char[]>(bytes.size()));
      std::memcpy(blocks_.back().get(), bytes.data(), bytes.size());
      return {blocks_.back().get(), bytes.size()};
    }
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
    room_ = blocks_.back().get();
    roomSize_ = kBlockBytes;
  }
  std::memcpy(room_, bytes.data(), bytes.size());
  const std::string_view kept(room_, bytes.size());
  room_ += bytes.size();
  roomSize_ -= bytes.size();
  return kept;
}

void TLineView::Add(std::string_view line) {
  longest_ = std::max(longest_, ShownBytes(line));
  lines_.push_back(Keep(line));
  ScheduleSync();
}

// The views in lines_ point into blocks_, so both go together; room_ must be reset too, or the
// next Keep could write into freed memory.
void TLineView::DropLines() {
  lines_.clear();
  blocks_.clear();
  room_ = nullptr;
  roomSize_ = 0;
}

void TLineView::SetLines(const std::vector<std::string>& lines) {
  DropLines();
  anchor_ = caret_ = TPlace{};
  longest_ = 0;
  lines_.reserve(lines.size());
  for (const std::string& line : lines) {
    longest_ = std::max(longest_, ShownBytes(line));
    lines_.push_back(Keep(line));
  }
  ScheduleSync();
}

void TLineView::Clear() {
  DropLines();
  anchor_ = caret_ = TPlace{};
  longest_ = 0;
  scrollToEnd_ = false;
  ScheduleSync();
}

void TLineView::ScrollToEnd() {
  scrollToEnd_ = true;
  ScheduleSync();
}

void TLineView::ScheduleSync() {
  if (syncScheduled_) return;
  syncScheduled_ = true;
  // Runs once control is back in the event loop, so a thousand Add calls in a row cost one Sync.
  // With the pane as context, Qt drops the call if the pane is destroyed first.
  QTimer::singleShot(0, this, [this] { Sync(); });
}

int TLineView::VisibleLines() const {
  // Counts whole lines: 18 for a height of 300 and a spacing of 16. The inner limit prevents a
  // division by zero, the outer one keeps the page step at one line or more.
  return std::max(1, viewport()->height() / std::max(1, fontMetrics().lineSpacing()));
}

void TLineView::Sync() {
  syncScheduled_ = false;
  // The top line that brings the last one into view: 100 lines with 18 visible give 82, and a text
  // that fits gives 0.
  const int last = std::max(0, Count() - VisibleLines());
  {
    // The scroll area answers a range change by laying out its bars and viewport again,
    // which repaints the whole pane with its frame and both bars; a log that grows between
    // two frames would pay that every frame. A bar that is always on or always off needs no
    // layout, and the bar still repaints itself for its new range.
    const bool fixed = verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded;
    const QSignalBlocker quiet(fixed ? verticalScrollBar() : nullptr);
    verticalScrollBar()->setRange(0, last);
  }
  verticalScrollBar()->setPageStep(VisibleLines());
  // An estimate from the byte count, so that no line has to be decoded or measured here.
  const int textWidth = static_cast<int>(longest_) * fontMetrics().averageCharWidth();
  horizontalScrollBar()->setRange(0, std::max(0, textWidth - viewport()->width() + 8));
  horizontalScrollBar()->setPageStep(viewport()->width());
  if (scrollToEnd_) {
    scrollToEnd_ = false;
    verticalScrollBar()->setValue(last);
  }
  // Needed even if no bar moved, as a new line may lie in the visible part.
  viewport()->update();
}

TLineView::TPlace TLineView::Clamped(TPlace place) const {
  if (lines_.empty()) return {};
  place.Line = std::clamp(place.Line, 0, Count() - 1);
  place.Column = std::clamp(place.Column, 0, static_cast<int>(Shown(place.Line).size()));
  return place;
}

void TLineView::Select(TPlace anchor, TPlace caret) {
  anchor_ = Clamped(anchor);
  caret_ = Clamped(caret);
  viewport()->update();
}

void TLineView::SelectAll() {
  if (lines_.empty()) return;
  Select({0, 0}, {Count() - 1, static_cast<int>(Shown(Count() - 1).size())});
}

QString TLineView::SelectedText() const {
  const TPlace from = std::min(anchor_, caret_);
  const TPlace to = std::max(anchor_, caret_);
  QString text;
  if (from == to || lines_.empty()) return text;
  for (int i = from.Line; i <= to.Line; ++i) {
    const QString line = Shown(i);
    const int start = i == from.Line ? from.Column : 0;
    const int end = i == to.Line ? to.Column : static_cast<int>(line.size());
    if (i > from.Line) text += QChar(u'\n');
    text += line.mid(start, end - start);
  }
  return text;
}

void TLineView::CopySelection() const {
  const QString text = SelectedText();
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

QString TLineView::Shown(int index) const {
  const std::string_view line = Line(index);
  if (line.size() <= kShownLineBytes) return ToQString(line);
  // Only the shown part is decoded: as UTF-8 when that part is valid UTF-8, else as
  // Windows-1252, where every byte is a character.
  size_t end = ShownLineEnd(line, true);
  if (!IsValidUtf8(line.substr(0, end))) end = kShownLineBytes;
  return ToQString(line.substr(0, end)) + ToQString(CutMark(line.size() - end));
}

int TLineView::XOf(const QString& text, int column) const {
  return 4 - horizontalScrollBar()->value() + fontMetrics().horizontalAdvance(text.left(column));
}

TLineView::TPlace TLineView::PlaceAt(QPoint point) const {
  if (lines_.empty()) return {};
  const int spacing = std::max(1, fontMetrics().lineSpacing());
  TPlace place;
  place.Line = std::clamp(verticalScrollBar()->value() + (point.y() - 2) / spacing, 0, Count() - 1);
  // The character whose middle lies past the point begins the place; the middles grow
  // along the line, so a binary search finds it (measuring each character in turn would
  // cost the square of the line's length).
  const QString text = Shown(place.Line);
  int low = 0, high = static_cast<int>(text.size());
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if ((XOf(text, middle) + XOf(text, middle + 1)) / 2 < point.x())
      low = middle + 1;
    else
      high = middle;
  }
  place.Column = low;
  return place;
}

void TLineView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);  // so that Ctrl+C reaches the pane
  caret_ = PlaceAt(event->position().toPoint());
  // Shift keeps the old anchor, so the click extends the selection; without it the selection
  // becomes empty.
  if (!(event->modifiers() & Qt::ShiftModifier)) anchor_ = caret_;
  viewport()->update();
}

void TLineView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(event);
  caret_ = PlaceAt(event->position().toPoint());
  viewport()->update();
}

void TLineView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::Text));
  const int spacing = std::max(1, fontMetrics().lineSpacing());
  const int first = verticalScrollBar()->value();
  const int end = std::min(Count(), first + VisibleLines() + 1);
  const int x = 4 - horizontalScrollBar()->value();
  const TPlace from = std::min(anchor_, caret_);
  const TPlace to = std::max(anchor_, caret_);
  int y = 2 + fontMetrics().ascent();
  for (int i = first; i < end; ++i, y += spacing) {
    const QString text = Shown(i);
    if (from != to && i >= from.Line && i <= to.Line) {
      const int left = i == from.Line ? XOf(text, from.Column) : x;
      const int right =
          i == to.Line ? XOf(text, to.Column) : XOf(text, static_cast<int>(text.size())) + 4;
      painter.fillRect(QRect(left, y - fontMetrics().ascent(), right - left, spacing),
                       palette().color(QPalette::Highlight));
    }
    painter.drawText(x, y, text);
  }
}

void TLineView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // Done at once, since the ranges and page steps depend on the viewport's new size.
  Sync();
}

void TLineView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) return CopySelection();
  if (event->matches(QKeySequence::SelectAll)) return SelectAll();
  QAbstractScrollArea::keyPressEvent(event);
}
