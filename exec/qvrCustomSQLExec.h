// A script held in memory: the statement record, the statement action codes with their
// caption suffixes, and the executor base that owns the statement list. Every producer of
// statements goes through AddStatement; the execution loop and the script text walk the list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/qvrTypes.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/ObjectList.h"

class TCustomSQLExec;
class TDbObj;
class TMsgManager;
class TParam;
class TStream;
class TStringList;

// The caption suffix of an action (": create", ...); empty for codes without one.
std::string_view StatementActionSuffix(TStatementAction Action);

// The text lines of a statement, kept as one text with the lines joined by CR LF. A loaded
// statement shares the script's buffer instead of copying its slice of it, so a large list
// costs little more than the script itself.
class TStatementLines {
 public:
  int Count() const { return count_; }
  // The line at index (0-based); empty out of range. The place of the line last read is
  // kept, so reading the lines in order (either way) costs one pass over the text.
  std::string Strings(int index) const;
  std::string operator[](int index) const { return Strings(index); }
  // Every line followed by CR LF, as a string list writes its text.
  std::string Text() const;
  // The lines joined by CR LF, with no break after the last.
  std::string_view JoinedText() const { return text_; }
  // Splits at CR LF, LF or CR; a trailing break gives no empty last line.
  void SetText(std::string_view text);
  // Takes slice, a part of buffer, as the text without copying it, when the slice is
  // already in joined form (CR LF breaks only, none at the end). False, and
  // nothing changed, when it is not.
  bool ShareText(const std::shared_ptr<const std::string>& buffer, std::string_view slice);
  // Appends one line (a text without line breaks).
  void Add(std::string_view line);
  void Clear();

 private:
  // Forgets the place of the line last read (the text changed).
  void ResetPlace() {
    placeLine_ = 0;
    placeStart_ = 0;
  }

  std::shared_ptr<const std::string> store_;  // holds the bytes text_ points into
  std::string_view text_;
  int count_ = 0;
  // The line last read and where it starts in text_; a text beyond 4 GB is always read from
  // its start. (Both fit where a statement has room to spare.)
  mutable std::uint32_t placeLine_ = 0;
  mutable std::uint32_t placeStart_ = 0;
};

// The rarely set texts of a statement, kept apart so that a statement stays small.
struct TStatementNotes {
  std::string FieldName;
  std::string Description;
  std::string ErrorText;
  std::string Damage;
};

// One statement of a script.
class TStatement : public TObject {
 public:
  explicit TStatement(TCustomSQLExec* AExec) : Exec(AExec) {}
  std::string ClassName() const override { return "TStatement"; }

  TCustomSQLExec* Exec;   // the executor that created it; not owned
  TStatementLines Lines;  // the text, without the terminator
  TStatementKind Kind = skConnect;
  bool Skip = false;  // logged but not run, not written as script text
  TObjType ObjectType = otNone;
  TStatementAction Action = saNone;
  int ScriptLine = 0;
  int LineCount = 0;
  std::string ObjectName;
  std::string Terminator;

  // The name of a sub-object: the column of a column statement, the table, view or routine
  // of a column or parameter description.
  const std::string& FieldName() const { return notes_ ? notes_->FieldName : Empty(); }
  void SetFieldName(std::string Value);
  // The object's comment text, set on description statements.
  const std::string& Description() const { return notes_ ? notes_->Description : Empty(); }
  void SetDescription(std::string Value);
  // The last error reported while the statement was being executed.
  const std::string& ErrorText() const { return notes_ ? notes_->ErrorText : Empty(); }
  void SetErrorText(std::string Value);
  // Why the loader marked the statement to skip: its text is damaged, so it is never sent,
  // and a run counts it as an error. Empty for every other statement, one that a caller
  // marks to skip included.
  const std::string& Damage() const { return notes_ ? notes_->Damage : Empty(); }
  void SetDamage(std::string Value);

  // The short text by which log lines name the statement.
  void GetCaption(std::string& Caption) const;
  std::string GetCaption() const {
    std::string caption;
    GetCaption(caption);
    return caption;
  }

 private:
  static const std::string& Empty();
  TStatementNotes& Notes();

  std::unique_ptr<TStatementNotes> notes_;
};

using TStatementExecuteEvent = std::function<void(TObject* Sender, int index)>;
using TStatementCreateEvent = std::function<void(TObject* Sender, TStatement*& Statement)>;
using TStatementAddEvent = std::function<void(TStatement* st, bool& Accept)>;
using TGetParamValueEvent = std::function<void(TObject* Sender, TParam* Param)>;

// The executor base: owns the statement list, the message list of the last load, and
// raises the log, progress, error and statement events. Descendants add execution.
class TCustomSQLExec : public TComponent {
 public:
  explicit TCustomSQLExec(TComponent* AOwner);
  // Empties the list through this class's Clear. A descendant whose Clear does more calls
  // its own Clear from its destructor (C++ does not reach it from here).
  ~TCustomSQLExec() override;
  std::string ClassName() const override { return "TCustomSQLExec"; }

  std::string CurrentSchema;
  std::string ScriptFileName;
  TObjectList<TStatement> Statements{true};
  int LineCount = 0;
  bool HasChanges = false;
  bool BreakOnError = false;
  TLogNextLineEvent OnLogNextLine;
  TProgressUpdateEvent OnProgressUpdate;
  TErrorMessageEvent OnErrorMessage;
  TStatementExecuteEvent OnBeforeStatementExecute;
  TStatementExecuteEvent OnAfterStatementExecute;
  TStatementCreateEvent OnStatementCreate;
  TStatementAddEvent OnStatementAdd;
  int ErrorCount = 0;
  TServerType ServerType = stNone;
  bool VerboseLog = false;
  TLoadScriptEvent OnLoadScript;
  // Why the last load stopped before the end of its script; empty when it read it whole.
  // Every run of what it loaded counts it as an error. Clear empties it.
  std::string LoadFault;

  TMsgManager* Messages() const { return messages_.get(); }
  int StatementCount() const { return Statements.Count(); }
  TStatement* GetStatement(int Index) const { return Statements[Index]; }

  virtual void DoLogNextLine(const std::string& Text);
  virtual void DoProgressUpdate(int Value, int MaxValue);
  // Reports through OnErrorMessage, or a message box without a handler; counts the error.
  virtual void DoErrorMessage(const std::string& Text);
  virtual bool GetVerboseLog();
  virtual void DoStatementAdd(TStatement* Statement, bool& Accept);
  virtual void DoBeforeStatementExecute(int Index);
  virtual void DoAfterStatementExecute(int Index);
  virtual TStatement* CreateStatement();
  virtual void SetCurrentSchema(const std::string& Schema);
  virtual void Connect() {}
  virtual void Disconnect() {}
  virtual void ExecuteSingleStatement(TStatement* /*Statement*/) {}
  // Loads a script from a file, or through OnLoadScript when it is assigned.
  virtual void LoadFromFile(const std::string& FileName);
  // Loads a script from an open stream; a null stream loads an empty script.
  virtual void LoadFromStream(TStream* Stream);
  // Turns script lines into statements; nothing in the base.
  virtual void ParseScript(TStringList* /*Script*/) {}
  // Turns a whole script text into statements. The base splits it into lines and calls
  // ParseScript; a parser-backed executor overrides it to scan the text in place.
  virtual void ParseScriptText(std::string Text);
  virtual TStatement* AddStatement(const std::string& Text, TStatementKind Kind,
                                   const std::string& ObjectName, TObjType ObjectType,
                                   TStatementAction Action, const std::string& FieldName,
                                   const std::string& Terminator);
  // AddStatement for a text that may lie in a loaded script's buffer: when Buffer holds
  // it in joined form the statement shares the buffer instead of copying the text.
  TStatement* AddStatementFrom(const std::shared_ptr<const std::string>& Buffer,
                               std::string_view Text, TStatementKind Kind,
                               const std::string& ObjectName, TObjType ObjectType,
                               TStatementAction Action, const std::string& FieldName,
                               const std::string& Terminator);
  virtual TStatement* AddComment(const std::string& /*Text*/) { return nullptr; }
  virtual void AddReconnect() {}
  virtual void ApplyConnectStatement(const std::string& /*Text*/) {}
  // Removes and destroys every statement; LineCount 0, HasChanges false.
  virtual void Clear();
  virtual void DeleteStatement(int Index);
  virtual void AddCommit() {}
  virtual void AddDescription(TDbObj* Obj);
  virtual void GetScriptText(TStringList* /*Lines*/, bool /*RecordLines*/) {}
  // The base only resets the error count and succeeds.
  virtual bool Execute();

 private:
  void ClearStatements();

  std::unique_ptr<TMsgManager> messages_;
};
