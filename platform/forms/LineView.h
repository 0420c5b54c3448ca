// A read-only text pane for long logs: the lines are kept as 8-bit strings and only the
// visible ones are decoded and painted, so appending costs a vector push, not a text
// layout. The caret sits after the last line.
#pragma once

#include <string>
#include <vector>

#include <QAbstractScrollArea>

class TLineView : public QAbstractScrollArea {
 public:
  TLineView();

  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& Line(int index) const { return lines_[static_cast<size_t>(index)]; }
  void Add(std::string line);
  void SetLines(std::vector<std::string> lines);
  void Clear();
  // Scrolls so that the last line is visible (where the caret stands after an append).
  void ScrollToEnd();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Brings the scroll bars up to date once per batch of changes.
  void ScheduleSync();
  void Sync();
  int VisibleLines() const;

  std::vector<std::string> lines_;
  size_t longest_ = 0;  // bytes of the longest line, for the horizontal range
  bool syncScheduled_ = false;
  bool scrollToEnd_ = false;
};
