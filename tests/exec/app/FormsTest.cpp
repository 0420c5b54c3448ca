// The Qt forms layer: progress clamping, filters, text decoding, the batched text pane,
// anchors, and the default exception handler of a button click.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <Qsci/qsciscintillabase.h>
#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStringDecoder>

#include "AppTestEnv.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/LineView.h"
#include "platform/forms/ScriptEditor.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TextCodec.h"
#include "platform/rtl/Exceptions.h"

namespace {

// The editor's whole text as bytes.
std::string EditorBytes(const QsciScintillaBase* editor) {
  const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  const long bytes = editor->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER);
  return std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
}

std::string TempFileName(const std::string& tag) {
  std::string name = "/tmp/forms-test-XXXXXX-" + tag;
  const int fd = mkstemps(name.data(), static_cast<int>(tag.size()) + 1);
  if (fd >= 0) close(fd);
  return name;
}

void WriteFile(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}

class FormsTest : public testing::Test {
 protected:
  void SetUp() override {
    ShownMessages().clear();
    form = std::make_unique<TForm>(nullptr);
    form->SetClientSize(300, 200);
  }
  std::unique_ptr<TForm> form;
};

TEST_F(FormsTest, ProgressBarClampsAndNeverShowsBusy) {
  struct Case {
    int max, position;  // set in this order
    int wantMax, wantPos;
    int shownValue;  // what the Qt bar holds, out of kShownScale
  };
  const int full = TProgressBar::kShownScale;
  const Case cases[] = {
      {10, 5, 10, 5, full / 2},
      {10, 12, 10, 10, full},
      {10, -3, 10, 0, 0},
      {0, 0, 0, 0, full},
      {0, 7, 0, 0, full},
      {-1, 0, 0, 0, full},
      {99999, 99999, 99999, 99999, full},
      {2147483647, 1, 2147483647, 1, 0},
  };
  for (const Case& c : cases) {
    auto* bar = new TProgressBar(form.get(), form.get());
    bar->SetMax(c.max);
    bar->SetPosition(c.position);
    auto* qbar = static_cast<QProgressBar*>(bar->Widget());
    EXPECT_EQ(bar->Max(), c.wantMax) << c.max << "/" << c.position;
    EXPECT_EQ(bar->Position(), c.wantPos) << c.max << "/" << c.position;
    PumpEvents();  // the Qt bar takes the position when events are processed
    EXPECT_LT(qbar->minimum(), qbar->maximum()) << "busy state for " << c.max;
    EXPECT_EQ(qbar->value(), c.shownValue) << c.max << "/" << c.position;
    delete bar;
  }
}

TEST_F(FormsTest, ProgressBarShowsTheLastPositionOfARun) {
  auto* bar = new TProgressBar(form.get(), form.get());
  auto* qbar = static_cast<QProgressBar*>(bar->Widget());
  form->Show();
  PumpEvents();
  // A run moves the bar after every statement and processes events now and then.
  for (int i = 0; i <= 400; ++i) {
    bar->SetMax(400);
    bar->SetPosition(i);
    if (i == 100) {
      PumpEvents();
      EXPECT_EQ(qbar->value(), TProgressBar::kShownScale / 4);
    }
  }
  PumpEvents();
  EXPECT_EQ(qbar->value(), TProgressBar::kShownScale);
  // A bar freed before events are processed leaves nothing behind for the event loop.
  bar->SetPosition(0);
  delete bar;
  PumpEvents();
}

TEST(QtNameFiltersTest, PatternsMatchEitherCase) {
  const QStringList filters = QtNameFilters("Local SQL script (*.SQL)|*.sql|All files|*.*");
  ASSERT_EQ(filters.size(), 2);
  EXPECT_EQ(filters[0].toStdString(), "Local SQL script (*.SQL) (*.[sS][qQ][lL])");
  EXPECT_EQ(filters[1].toStdString(), "All files (*)");
  EXPECT_EQ(QtNameFilters("Text|*.txt; *.log")[0].toStdString(),
            "Text (*.[tT][xX][tT] *.[lL][oO][gG])");
  EXPECT_TRUE(QtNameFilters("").isEmpty());
}

TEST(TextCodecTest, Utf8WhenValidElseWindows1252) {
  struct Case {
    std::string bytes;
    QString text;
  };
  const Case cases[] = {
      {"plain", QStringLiteral("plain")},
      {"caf\xC3\xA9", QString::fromUtf8("caf\xC3\xA9")},
      {"caf\xE9", QString::fromUtf16(u"caf\u00E9")},
      {"\x80 \x93x\x94", QString::fromUtf16(u"\u20AC \u201Cx\u201D")},
  };
  for (const Case& c : cases) EXPECT_EQ(ToQString(c.bytes), c.text) << c.bytes;
  EXPECT_EQ(ToEditorLineBreaks("a\r\nb\rc\nd"), "a\nb\nc\nd");
}

// The script pane decides between UTF-8 and Windows-1252 without building Qt text; its
// test must agree with Qt's decoder on every edge of the UTF-8 forms.
TEST(TextCodecTest, Utf8ValidityAgreesWithQtsDecoder) {
  const std::string cases[] = {
      "",
      "plain",
      "caf\xC3\xA9",
      "\xE2\x82\xAC",
      "\xF0\x9F\x98\x80",
      "\xF4\x8F\xBF\xBF",
      "\xEF\xBF\xBE",  // a noncharacter: valid
      "\xC0\x80",
      "\xC1\xBF",
      "\xE0\x9F\xBF",
      "\xF0\x8F\xBF\xBF",  // overlong
      "\xED\xA0\x80",
      "\xED\xBF\xBF",  // surrogates
      "\xF4\x90\x80\x80",
      "\xF5\x80\x80\x80",
      "\xFF",  // above U+10FFFF, no lead
      "\xE2\x82",
      "caf\xC3",
      "\x80",
      "\xC3\xA9\xA9",  // cut short, stray continuation
      std::string("a\0b", 3),
      // past and across the eight ASCII bytes taken at a time
      "01234567caf\xC3\xA9",
      "0123456\xC3\xA9 and more",
      "01234567\xE2\x82",
      "0123456789abcdef\xFF"
      "0123456789",
      "0123456789abcdef\xED\xA0\x80",
  };
  for (const std::string& bytes : cases) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(QByteArrayView(bytes.data(), bytes.size()));
    EXPECT_EQ(IsValidUtf8(bytes), !utf8.hasError()) << testing::PrintToString(bytes);
  }
  EXPECT_EQ(Windows1252ToUtf8("caf\xE9 \x80\x93\x9F"),
            "caf\xC3\xA9 \xE2\x82\xAC\xE2\x80\x9C\xC5\xB8");
}

TEST_F(FormsTest, TextPaneLinesReadBackAsAStringList) {
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only pane" : "editable pane");
    auto* pane = new TRichEdit(form.get(), form.get());
    pane->SetReadOnly(readOnly);
    TRichEditLines* lines = pane->Lines();
    EXPECT_EQ(lines->Count(), 0);
    lines->SetText("< Log >");
    EXPECT_EQ(lines->Text(), "< Log >\r\n");
    lines->Add("one");
    lines->Add("");
    lines->Add("three");
    EXPECT_EQ(lines->Count(), 4);
    EXPECT_EQ(lines->Strings(3), "three");
    EXPECT_EQ(lines->Text(), "< Log >\r\none\r\n\r\nthree\r\n");
    // A message with its own line breaks, as the parser's error text has.
    lines->Add("Error: bad\r\nScript: a.sql Line:1 Pos:2\r\n");
    EXPECT_EQ(lines->Count(), 6);
    EXPECT_EQ(lines->Strings(5), "Script: a.sql Line:1 Pos:2");
    lines->Clear();
    EXPECT_EQ(lines->Count(), 0);
    lines->Add("");
    lines->Add("x");
    EXPECT_EQ(lines->Text(), "\r\nx\r\n");
    lines->SetText("a\r\nb\r\n");
    EXPECT_EQ(lines->Text(), "a\r\nb\r\n");
    delete pane;
  }
}

TEST_F(FormsTest, AppendedLinesReachTheEditorWhenTheLoopRuns) {
  auto* pane = new TRichEdit(form.get(), form.get());
  pane->Lines()->Add("first");
  pane->Lines()->Add("second");
  pane->ScrollCaret();
  QsciScintillaBase* editor = pane->Editor();
  EXPECT_EQ(editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH), 0) << "written once per batch";
  PumpEvents();
  EXPECT_EQ(EditorBytes(editor), "first\nsecond");
  EXPECT_EQ(editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS),
            editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH))
      << "caret after the last line";
}

// The editable pane shows a file's text as UTF-8 when it is valid UTF-8 and as
// Windows-1252 otherwise, line by line as a string list reads it, and stays editable.
TEST_F(FormsTest, EditablePaneShowsFileTextAndTakesEdits) {
  struct Case {
    std::string file;
    std::string shown;               // the editor's bytes (UTF-8)
    std::vector<std::string> lines;  // Strings(0..Count-1)
  };
  const Case cases[] = {
      {"select 1;\r\nselect 2;\r\n", "select 1;\r\nselect 2;", {"select 1;", "select 2;"}},
      {"a\nb\rc\r\n\r\n", "a\nb\rc\r\n", {"a", "b", "c", ""}},
      {"caf\xC3\xA9 '\xE2\x82\xAC'", "caf\xC3\xA9 '\xE2\x82\xAC'", {"caf\xC3\xA9 '\xE2\x82\xAC'"}},
      {"caf\xE9 \x80\r\n\x93x\x94",
       "caf\xC3\xA9 \xE2\x82\xAC\r\n\xE2\x80\x9Cx\xE2\x80\x9D",
       {"caf\xC3\xA9 \xE2\x82\xAC", "\xE2\x80\x9Cx\xE2\x80\x9D"}},
      {"\xEF\xBB\xBFselect 1;", "select 1;", {"select 1;"}},
      {"", "", {}},
  };
  const std::string file = TempFileName("pane.sql");
  auto* pane = new TRichEdit(form.get(), form.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.file));
    WriteFile(file, c.file);
    pane->Lines()->LoadFromFile(file);
    EXPECT_EQ(EditorBytes(pane->Editor()), c.shown);
    ASSERT_EQ(pane->Lines()->Count(), static_cast<int>(c.lines.size()));
    for (size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_EQ(pane->Lines()->Strings(static_cast<int>(i)), c.lines[i]);
  }
  // A load replaces the text and leaves the caret at its start; typing edits the text.
  WriteFile(file, "x;\r\ny;\r\n");
  pane->Lines()->LoadFromFile(file);
  QsciScintillaBase* editor = pane->Editor();
  EXPECT_EQ(editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), 0);
  EXPECT_EQ(editor->SendScintilla(QsciScintillaBase::SCI_GETREADONLY), 0);
  editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z");
  QApplication::sendEvent(editor, &key);
  EXPECT_EQ(pane->Lines()->Text(), "x;\r\ny;z\r\n");
  EXPECT_EQ(editor->SendScintilla(QsciScintillaBase::SCI_CANUNDO), 0) << "no undo steps kept";

  // A long text scrolls to its last line.
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "select " + std::to_string(i) + ";\r\n";
  WriteFile(file, text);
  pane->SetBounds(0, 0, 300, 100);
  pane->SetScrollBars(TScrollStyle::ssBoth);
  pane->Lines()->LoadFromFile(file);
  form->Show();
  PumpEvents();
  QScrollBar* bar = editor->verticalScrollBar();
  EXPECT_GT(bar->maximum(), 1900);
  bar->setValue(bar->maximum());
  PumpEvents();
  const long last = editor->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE) +
                    editor->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
  EXPECT_GE(last, 1999);
  EXPECT_EQ(pane->Lines()->Strings(1999), "select 1999;");
  std::remove(file.c_str());
}

// A line longer than the editor is given is shown cut at a character's start, with the mark
// that counts the bytes left out; every other line is shown whole.
TEST_F(FormsTest, EditablePaneShowsALongLineCut) {
  const size_t limit = kShownLineBytes;
  const std::string a(limit, 'a');
  const std::string eAcute = "\xC3\xA9";
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> lines;  // Strings(0..Count-1)
  };
  const Case cases[] = {
      {"at the limit", a + "\r\nx", {a, "x"}},
      {"one byte over", a + "b", {a + CutMark(1)}},
      {"a UTF-8 character across the limit",
       a.substr(1) + eAcute + "bc\r\n",
       {a.substr(1) + CutMark(4)}},
      {"Windows-1252", std::string(limit + 5, '\xE9'), {[&] {
         std::string shown;
         for (size_t i = 0; i < limit; ++i) shown += eAcute;
         return shown + CutMark(5);
       }()}},
      {"lone CR, CR LF and LF around long lines",
       "short\r" + std::string(limit + 2, 'b') + "\r\n" + std::string(limit + 3, 'c') + "\nend",
       {"short", std::string(limit, 'b') + CutMark(2), std::string(limit, 'c') + CutMark(3),
        "end"}},
      {"a long line between short ones, no break at the end",
       "x;\n" + std::string(3 * limit, 'd') + "\ny;\n" + std::string(limit + 1, 'e'),
       {"x;", std::string(limit, 'd') + CutMark(2 * limit), "y;",
        std::string(limit, 'e') + CutMark(1)}},
  };
  const std::string file = TempFileName("long.sql");
  auto* pane = new TRichEdit(form.get(), form.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(file, c.file);
    pane->Lines()->LoadFromFile(file);
    ASSERT_EQ(pane->Lines()->Count(), static_cast<int>(c.lines.size()));
    for (size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_EQ(pane->Lines()->Strings(static_cast<int>(i)), c.lines[i]) << "line " << i;
  }
  std::remove(file.c_str());
}

// The editor's own accessibility interface and change notices would count the characters
// from the start of the text on every key, click and arrow key.
TEST_F(FormsTest, EditablePaneCountsNoCharactersOnAKey) {
  auto* pane = new TRichEdit(form.get(), form.get());
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(pane->Editor());
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::EditableText);
  EXPECT_EQ(accessible->textInterface(), nullptr);
  EXPECT_EQ(pane->Editor()->SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK), 0);
}

TEST_F(FormsTest, ReadOnlyPaneSelectsWithTheMouseAndCopiesTheSelection) {
  auto* pane = new TRichEdit(form.get(), form.get());
  pane->SetBounds(0, 0, 300, 200);
  pane->SetReadOnly(true);
  pane->Lines()->SetText("alpha\r\nbeta\r\ngamma");
  form->Show();
  PumpEvents();
  TLineView* view = pane->LineView();
  ASSERT_NE(view, nullptr);

  // A drag from the start of the first line to the middle of "gamma".
  const int spacing = view->fontMetrics().lineSpacing();
  const QPoint from(0, 3);
  const QPoint to(4 + view->fontMetrics().horizontalAdvance("ga"), 3 + 2 * spacing);
  QMouseEvent press(QEvent::MouseButtonPress, from, view->viewport()->mapToGlobal(from),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &press);
  QApplication::sendEvent(view->viewport(), &move);
  EXPECT_EQ(view->SelectedText().toStdString(), "alpha\nbeta\nga");

  QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
  QApplication::sendEvent(view, &copy);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "alpha\nbeta\nga");

  // Backwards within one line; out-of-range places are clamped; Select All takes all.
  view->Select({1, 3}, {1, 1});
  EXPECT_EQ(view->SelectedText().toStdString(), "et");
  view->Select({2, 99}, {7, 0});  // both end up on the last line: its end and its start
  EXPECT_EQ(view->SelectedText().toStdString(), "gamma");
  QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
  QApplication::sendEvent(view, &all);
  EXPECT_EQ(view->SelectedText().toStdString(), "alpha\nbeta\ngamma");
  pane->Lines()->Clear();
  EXPECT_EQ(view->SelectedText().toStdString(), "");
}

// The log pane keeps a long line whole and shows (and copies) its start with the mark; a
// click far along it finds its place in the shown part.
TEST_F(FormsTest, ReadOnlyPaneShowsALongLineCut) {
  auto* pane = new TRichEdit(form.get(), form.get());
  pane->SetBounds(0, 0, 300, 200);
  pane->SetReadOnly(true);
  const std::string ascii(50000, 'q');
  std::string utf8;
  for (int i = 0; i < 6000; ++i) utf8 += "\xC3\xA9";
  const std::string cp1252(kShownLineBytes + 7, '\xE9');
  for (const std::string& line : {std::string("short"), ascii, utf8, cp1252})
    pane->Lines()->Add(line);
  form->Show();
  PumpEvents();
  EXPECT_EQ(pane->Lines()->Strings(1), ascii);
  EXPECT_EQ(pane->Lines()->Strings(3), cp1252);
  TLineView* view = pane->LineView();
  view->SelectAll();
  const QString eAcute = QString::fromUtf16(u"\u00E9");
  const QString want = "short\n" + QString(kShownLineBytes, u'q') +
                       QString::fromStdString(CutMark(ascii.size() - kShownLineBytes)) + "\n" +
                       eAcute.repeated(kShownLineBytes / 2) +
                       QString::fromStdString(CutMark(utf8.size() - kShownLineBytes)) + "\n" +
                       eAcute.repeated(kShownLineBytes) + QString::fromStdString(CutMark(7));
  EXPECT_EQ(view->SelectedText(), want);
  view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
  const TLineView::TPlace far =
      view->PlaceAt(QPoint(view->viewport()->width() - 2, 3 + view->fontMetrics().lineSpacing()));
  EXPECT_EQ(far.Line, 1);
  EXPECT_GT(far.Column, 0);
  EXPECT_LE(far.Column, static_cast<int>(kShownLineBytes + CutMark(40000).size()));
}

TEST_F(FormsTest, ReadOnlyPaneFollowsItsLastLine) {
  auto* pane = new TRichEdit(form.get(), form.get());
  pane->SetBounds(0, 0, 300, 100);
  pane->SetReadOnly(true);
  form->Show();
  for (int i = 0; i < 200; ++i) {
    pane->Lines()->Add("line " + std::to_string(i));
    pane->ScrollCaret();
  }
  PumpEvents();
  const QScrollBar* bar = pane->LineView()->verticalScrollBar();
  EXPECT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_EQ(pane->Lines()->Strings(199), "line 199");
}

TEST_F(FormsTest, ReadOnlyPaneKeepsEveryLineOfALongLog) {
  auto* pane = new TRichEdit(form.get(), form.get());
  pane->SetBounds(0, 0, 300, 100);
  pane->SetReadOnly(true);
  pane->Lines()->SetText("< Log >");
  form->Show();
  // Short lines fill many blocks of the pane's store; empty lines, lines of several
  // kilobytes and one far longer than a block come in between.
  std::vector<std::string> want{"< Log >"};
  std::string text = "< Log >\r\n";
  for (int i = 0; i < 20000; ++i) {
    std::string line = "< Exec SQL >: T" + std::to_string(i) + ": insert";
    if (i % 997 == 0) line.clear();
    if (i % 1999 == 0) line = std::string(3000 + i % 7, static_cast<char>('a' + i % 26));
    if (i == 12345) line = std::string(200000, 'z');
    pane->Lines()->Add(line);
    pane->ScrollCaret();
    if (i % 5000 == 0) PumpEvents();
    want.push_back(line);
    text += line + "\r\n";
  }
  pane->Lines()->Add("Error: two\r\nlines");
  want.insert(want.end(), {"Error: two", "lines"});
  text += "Error: two\r\nlines\r\n";
  PumpEvents();
  ASSERT_EQ(pane->Lines()->Count(), static_cast<int>(want.size()));
  for (int i = 0; i < pane->Lines()->Count(); ++i)
    ASSERT_EQ(pane->Lines()->Strings(i), want[static_cast<size_t>(i)]) << "line " << i;
  EXPECT_EQ(pane->Lines()->Text(), text);

  // Emptied and filled again, the pane holds only the new lines; switched to the editor,
  // it keeps them all, the line beyond the editor's limit shown cut.
  pane->Lines()->Clear();
  pane->Lines()->Add("Script loaded: 2 statements.");
  EXPECT_EQ(pane->Lines()->Text(), "Script loaded: 2 statements.\r\n");
  pane->Lines()->SetText(text);
  EXPECT_EQ(pane->Lines()->Text(), text);
  pane->SetReadOnly(false);
  const size_t shown = kShownLineBytes;
  const std::string longLine(200000, 'z');
  text.replace(text.find(longLine), longLine.size(),
               std::string(shown, 'z') + CutMark(longLine.size() - shown));
  EXPECT_EQ(pane->Lines()->Text(), text);
}

TEST_F(FormsTest, AnchorsFollowTheParentSize) {
  struct Case {
    TAnchors anchors;
    QRect after;  // after growing the client area by 40 by 30
  };
  const Case cases[] = {
      {akLeft | akTop, QRect(10, 20, 100, 50)},
      {akLeft | akTop | akRight, QRect(10, 20, 140, 50)},
      {akLeft | akTop | akRight | akBottom, QRect(10, 20, 140, 80)},
      {akTop | akRight, QRect(50, 20, 100, 50)},
      {akLeft | akBottom, QRect(10, 50, 100, 50)},
  };
  form->Show();
  for (const Case& c : cases) {
    form->SetClientSize(300, 200);
    PumpEvents();
    auto* edit = new TEdit(form.get(), form.get());
    edit->SetBounds(10, 20, 100, 50);
    edit->SetAnchors(c.anchors);
    form->Widget()->resize(340, 230);
    PumpEvents();
    EXPECT_EQ(edit->Widget()->geometry(), c.after) << int{c.anchors};
    delete edit;
  }
}

TEST_F(FormsTest, ExceptionOfAClickIsShownAndTheProgramGoesOn) {
  auto* button = new TBitBtn(form.get(), form.get());
  int clicks = 0;
  button->OnClick = [&clicks](TObject*) {
    ++clicks;
    if (clicks == 1) throw EFOpenError("Cannot open file \"x.sql\".");
    throw std::runtime_error("plain failure");
  };
  button->Button()->click();
  button->Button()->click();
  EXPECT_EQ(clicks, 2);
  ASSERT_EQ(ShownMessages().size(), 2u);
  EXPECT_EQ(ShownMessages()[0], "Cannot open file \"x.sql\".");
  EXPECT_EQ(ShownMessages()[1], "plain failure");

  // A disabled button does not raise its event.
  button->SetEnabled(false);
  button->Button()->click();
  EXPECT_EQ(clicks, 2);
}

TEST_F(FormsTest, FormFreesItsControlsBeforeItsWindow) {
  auto* edit = new TEdit(form.get(), form.get());
  edit->SetText("kept");
  EXPECT_EQ(edit->Edit()->parentWidget(), form->Widget());
  EXPECT_EQ(form->ComponentCount(), 1);
  form.reset();  // must not touch a deleted widget (checked under the sanitizers)
}

}  // namespace
