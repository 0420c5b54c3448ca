// A read-only text pane for long logs: the lines are kept as 8-bit text and only the
// visible ones are decoded and painted, so appending costs a copy of its bytes, not a text
// layout. A line longer than kShownLineBytes is shown cut, with its mark; Line keeps it
// whole. The caret sits after the last line. The mouse (or Select) picks a stretch of the
// shown text that Copy puts on the clipboard; Select All takes every line.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractScrollArea>

class TLineView : public QAbstractScrollArea {
 public:
  TLineView();

  int Count() const { return static_cast<int>(lines_.size()); }
  std::string_view Line(int index) const { return lines_[static_cast<size_t>(index)]; }
  void Add(std::string_view line);
  void SetLines(const std::vector<std::string>& lines);
  void Clear();
  // Scrolls so that the last line is visible (where the caret stands after an append).
  void ScrollToEnd();

  // A place in the text: a line and a character (of the shown text) within it.
  struct TPlace {
    int Line = 0;
    int Column = 0;
    auto operator<=>(const TPlace&) const = default;
  };
  // Selects from anchor to caret (in either order); places are clamped into the text.
  void Select(TPlace anchor, TPlace caret);
  void SelectAll();
  // The selected text, lines joined by "\n"; empty without a selection.
  QString SelectedText() const;
  // Puts the selected text on the clipboard.
  void CopySelection() const;
  // The place under a point of the viewport.
  TPlace PlaceAt(QPoint point) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // Brings the scroll bars up to date once per batch of changes.
  void ScheduleSync();
  void Sync();
  int VisibleLines() const;
  TPlace Clamped(TPlace place) const;
  // A line as it is shown: decoded, and cut when it is longer than kShownLineBytes.
  QString Shown(int index) const;
  // The x of a character of a shown line, in viewport coordinates.
  int XOf(const QString& text, int column) const;
  // A copy of the bytes in the blocks, which stays where it is until the lines are dropped.
  std::string_view Keep(std::string_view bytes);
  // Frees the lines and their blocks.
  void DropLines();

  // The lines' bytes lie in large blocks that never move, each line a view into them. A
  // long run appends a line per statement: an allocation of its own for each line would
  // stay behind among the run's short-lived ones, scatter the heap they are taken from
  // and slow the whole run down.
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* room_ = nullptr;  // the unused end of the block being filled
  size_t roomSize_ = 0;
  std::vector<std::string_view> lines_;
  size_t longest_ = 0;  // shown bytes of the longest line, for the horizontal range
  bool syncScheduled_ = false;
  bool scrollToEnd_ = false;
  TPlace anchor_;  // the selection runs from anchor_ to caret_; empty when they are equal
  TPlace caret_;
};
