#include "platform/forms/LineView.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include "platform/forms/TextCodec.h"

TLineView::TLineView() {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
}

void TLineView::Add(std::string line) {
  longest_ = std::max(longest_, line.size());
  lines_.push_back(std::move(line));
  ScheduleSync();
}

void TLineView::SetLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  longest_ = 0;
  for (const std::string& line : lines_) longest_ = std::max(longest_, line.size());
  ScheduleSync();
}

void TLineView::Clear() {
  lines_.clear();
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
  QTimer::singleShot(0, this, [this] { Sync(); });
}

int TLineView::VisibleLines() const {
  return std::max(1, viewport()->height() / std::max(1, fontMetrics().lineSpacing()));
}

void TLineView::Sync() {
  syncScheduled_ = false;
  const int last = std::max(0, Count() - VisibleLines());
  verticalScrollBar()->setRange(0, last);
  verticalScrollBar()->setPageStep(VisibleLines());
  const int textWidth = static_cast<int>(longest_) * fontMetrics().averageCharWidth();
  horizontalScrollBar()->setRange(0, std::max(0, textWidth - viewport()->width() + 8));
  horizontalScrollBar()->setPageStep(viewport()->width());
  if (scrollToEnd_) {
    scrollToEnd_ = false;
    verticalScrollBar()->setValue(last);
  }
  viewport()->update();
}

void TLineView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::Text));
  const int spacing = std::max(1, fontMetrics().lineSpacing());
  const int first = verticalScrollBar()->value();
  const int end = std::min(Count(), first + VisibleLines() + 1);
  const int x = 4 - horizontalScrollBar()->value();
  int y = 2 + fontMetrics().ascent();
  for (int i = first; i < end; ++i, y += spacing) painter.drawText(x, y, ToQString(Line(i)));
}

void TLineView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  Sync();
}

void TLineView::keyPressEvent(QKeyEvent* event) {
  // The pane has no selection: Copy takes the whole text.
  if (event->matches(QKeySequence::Copy)) {
    QString text;
    for (const std::string& line : lines_) text += ToQString(line) + QChar(u'\n');
    QApplication::clipboard()->setText(text);
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}
