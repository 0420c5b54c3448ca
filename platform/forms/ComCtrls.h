// The text pane (a code editor made for large texts standing in for the rich edit) and the
// progress bar.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/forms/Controls.h"

class QsciScintillaBase;
class TLineView;
class TRichEdit;

// The lines of a text pane. An editable pane holds its text as UTF-8 bytes in the editor's
// document: text that is valid UTF-8 goes in as it is, other text is read as Windows-1252,
// and a line longer than the editor shows is held cut, with the mark that ends it.
// Appended lines are collected and written to the editor in one step when the event loop
// next runs or when the lines are read. A read-only pane keeps its lines as they are and
// paints only the visible ones, so a long log costs no text layout at all.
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
  // The whole file's text; raises EFOpenError or EReadError. The file's bytes are held once
  // while the editor takes them over.
  void LoadFromFile(const std::string& fileName);

  // Writes the collected lines into the editor.
  void Flush();
  // Asks for the caret to be scrolled into view, after the collected lines are written.
  void ScrollCaretAfterFlush();

 private:
  void ScheduleFlush();
  // Replaces the editor's text by bytes (no trailing line break) in a fresh document.
  void SetEditorText(std::string_view bytes);

  TRichEdit* owner_;
  std::string
      pending_;  // collected lines (UTF-8), each after a "\n" but the first of an empty pane
  int pendingCount_ = 0;    // lines in pending_
  bool haveLines_ = false;  // the editor holds at least one line
  bool flushScheduled_ = false;
  bool scrollPending_ = false;
};

enum class TScrollStyle : unsigned char { ssNone, ssHorizontal, ssVertical, ssBoth };

// A text pane: the code editor while editable, the fast line view while read-only. The
// editor's document keeps no per-character styles and collects no undo steps, so a script
// of 100 MB costs little more than its bytes and its line index.
class TRichEdit : public TControl {
 public:
  TRichEdit(TComponent* AOwner, TForm* AParent);
  ~TRichEdit() override;
  std::string ClassName() const override { return "TRichEdit"; }
  // The editor of an editable pane, else null.
  QsciScintillaBase* Editor() const;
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
// (Max equal to Min) shows a full bar, never the busy animation. The Qt bar takes the
// latest value when the event loop next runs: a run that moves the bar after every
// statement then costs one update of the Qt bar per processing of events, where the Qt
// bar would otherwise repaint itself on the spot, many times between two frames.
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
  // The Qt bar takes a new position on the spot at most this often (milliseconds).
  static constexpr int kShowEveryMs = 50;

 private:
  void Update();
  // Gives the Qt bar the position's share of kShownScale.
  void ShowPosition();

  bool showScheduled_ = false;
  long long lastShownMs_ = -kShowEveryMs;  // steady clock; the first position shows at once

  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
};
