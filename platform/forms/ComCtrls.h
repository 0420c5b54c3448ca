// The text pane (a plain-text editor standing in for the rich edit) and the progress bar.
#pragma once

#include <memory>
#include <string>

#include <QString>

#include "platform/forms/Controls.h"

class QPlainTextEdit;
class TLineView;
class TRichEdit;

// The lines of a text pane. In an editable pane appended lines are collected and written
// to the editor in one step when the event loop next runs or when the lines are read; a
// read-only pane keeps its lines as they are and paints only the visible ones, so a long
// log costs no text layout at all.
class TRichEditLines {
 public:
  explicit TRichEditLines(TRichEdit* owner) : owner_(owner) {}

  int Count() const;
  std::string Strings(int index) const;  // empty out of range
  // Every line followed by CR LF.
  std::string Text() const;
  // Splits at CR LF, LF or CR; a trailing break gives no empty last line.
  void SetText(const std::string& text);
  // Appends a line and puts the caret after it; a text with line breaks adds one line per
  // part (a trailing break adds none).
  void Add(const std::string& line);
  void Clear();
  // The whole file's text; raises EFOpenError or EReadError.
  void LoadFromFile(const std::string& fileName);

  // Writes the collected lines into the editor.
  void Flush();
  // Asks for the caret to be scrolled into view, after the collected lines are written.
  void ScrollCaretAfterFlush();

 private:
  void ScheduleFlush();

  TRichEdit* owner_;
  QString pending_;         // collected lines, each after a "\n" but the first of an empty pane
  int pendingCount_ = 0;    // lines in pending_
  bool haveLines_ = false;  // the editor holds at least one line
  bool flushScheduled_ = false;
  bool scrollPending_ = false;
};

enum class TScrollStyle : unsigned char { ssNone, ssHorizontal, ssVertical, ssBoth };

// A text pane: a plain-text editor while editable, the fast line view while read-only.
class TRichEdit : public TControl {
 public:
  TRichEdit(TComponent* AOwner, TForm* AParent);
  ~TRichEdit() override;
  std::string ClassName() const override { return "TRichEdit"; }
  // The editor of an editable pane, else null.
  QPlainTextEdit* Editor() const;
  // The view of a read-only pane, else null.
  TLineView* LineView() const;

  TRichEditLines* Lines() const { return lines_.get(); }
  bool GetReadOnly() const { return readOnly_; }
  // Switches between the editor and the line view; the lines are kept.
  void SetReadOnly(bool readOnly);
  void SetScrollBars(TScrollStyle style);
  // Scrolls the caret into view.
  void ScrollCaret();

 private:
  std::unique_ptr<TRichEditLines> lines_;
  bool readOnly_ = false;
  TScrollStyle scrollBars_ = TScrollStyle::ssNone;
};

// A progress bar over [Min, Max]. Values are clamped into the range; an empty range
// (Max equal to Min) shows a full bar, never the busy animation.
class TProgressBar : public TControl {
 public:
  TProgressBar(TComponent* AOwner, TForm* AParent);
  std::string ClassName() const override { return "TProgressBar"; }

  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  void SetMin(int value);
  // A maximum below Min is taken as Min.
  void SetMax(int value);
  void SetPosition(int value);
  // The range of the Qt bar that shows the position.
  static constexpr int kShownScale = 1000;

 private:
  void Update();

  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
};
