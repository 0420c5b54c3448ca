// The editor widget of an editable text pane: the code editor made for large texts, set up
// for plain text. Tab and Shift+Tab move the focus on as in the form's other controls, and
// a line beyond kShownLineBytes (TextCodec.h) is shown cut, so that no line costs the
// editor's layout more than a bounded piece of it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include <Qsci/qsciscintillabase.h>

class TScriptEditor : public QsciScintillaBase {
 public:
  TScriptEditor();

  // Replaces the document by a fresh, empty one: no per-character styles, UTF-8 text, no
  // undo steps.
  void NewDocument();
  // Appends text at the end of the document, UTF-8 when utf8 is set, else Windows-1252;
  // each line longer than kShownLineBytes is cut there and the cut marked (CutMark).
  void AppendShown(std::string_view bytes, bool utf8);
  long Length() const { return SendScintilla(SCI_GETLENGTH); }

 protected:
  // Tab and Shift+Tab move the focus along the form's tab order, as Ctrl+Tab and
  // Ctrl+Shift+Tab do; no key puts a tab character into the text.
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // A line shown cut: where its shown part ends and where the line ends, in the text's bytes.
  struct TCut {
    std::size_t At = 0;
    std::size_t LineEnd = 0;
  };
  static std::vector<TCut> FindCuts(std::string_view bytes, bool utf8);
  // Appends UTF-8 bytes as they are.
  void AppendUtf8(std::string_view bytes);
  // Room the document keeps beyond its text, for typing.
  static constexpr long kTypingRoom = 1 << 20;
};
