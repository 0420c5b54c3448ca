// The statement record and the executor base: statement creation, AddStatement, the list
// operations, the event raisers and script loading.
#include "exec/qvrCustomSQLExec.h"

#include <array>

#include "core/qvrMsgMngr.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "schema/qvrClasses.h"
#include "schema/qvrFldData.h"
#include "schema_kinds/qvrComp_Prc.h"
#include "schema_kinds/qvrComp_Tbl.h"
#include "schema_kinds/qvrComp_Viw.h"

namespace {

// Indexed directly by the TStatementAction value, so the entries must stand in the order of the
// enum. An empty entry leaves the caption as the bare object name.
constexpr std::array<std::string_view, 15> kActionSuffixes = {"",  // none
                                                              ": create",
                                                              ": alter",
                                                              ": drop",
                                                              ": empty body",
                                                              ": restore body",
                                                              ": create empty",
                                                              ": empty before drop",
                                                              "",  // set schema
                                                              "",  // commit
                                                              "",  // comment
                                                              ": description",
                                                              ": insert",
                                                              ": update",
                                                              ": delete"};
// Checks the count, not the order, and relies on saDelete being the last action of the enum.
static_assert(kActionSuffixes.size() == saDelete + 1);

// Statements of these kinds change the database.
bool ChangesDatabase(TStatementKind kind) {
  // AddStatementFrom sets HasChanges from this answer; a kind that falls to the default leaves the
  // flag as it was.
  switch (kind) {
    case skStatement:
    case skProcedure:
    case skTrigger:
    case skDescription:
    case skInsert:
    case skUpdate:
    case skDelete:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string_view StatementActionSuffix(TStatementAction Action) {
  // A byte beyond saDelete can be stored in the enum, so the index is tested before the table is
  // read.
  return Action < kActionSuffixes.size() ? kActionSuffixes[Action] : std::string_view();
}

// ---- TStatementLines ----

namespace {

// True when text holds only CR LF line breaks and none at its end, so that it reads the
// same as the lines it splits into, joined by CR LF.
bool IsJoinedForm(std::string_view text) {
  const size_t n = text.size();
  // SetText drops a closing break, but CountJoinedLines would count a line after it: "a" CR LF is
  // one line for the first and two for the second. Such a text must therefore go through SetText.
  if (n > 0 && (text.back() == '\r' || text.back() == '\n')) return false;
  for (size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == '\r') {
      if (i + 1 >= n || text[i + 1] != '\n') return false;
      ++i;  // the LF of this CR LF
      if (i + 1 < n && text[i + 1] == '\n') return false;
    } else if (c == '\n') {
      return false;  // a lone LF
    }
  }
  return true;
}

// Expects joined form, where each LF belongs to a CR LF between two lines. "a", CR LF, CR LF, "b"
// holds two LFs and gives 3 lines, the middle one empty.
int CountJoinedLines(std::string_view text) {
  if (text.empty()) return 0;
  int lines = 1;
  for (char c : text) lines += c == '\n';
  return lines;
}

}  // namespace

std::string TStatementLines::Strings(int index) const {
  if (index < 0 || index >= count_) return {};
  // From the line last read, forwards or backwards, to the line asked for.
  const bool placeKept = text_.size() <= UINT32_MAX;
  auto line = static_cast<int>(placeKept ? placeLine_ : 0);
  size_t start = placeKept ? placeStart_ : 0;
  // The range check above guarantees that a break is found for each step; a failed find would wrap
  // around when 2 is added.
  for (; line < index; ++line) start = text_.find("\r\n", start) + 2;
  for (; line > index; --line) start = line == 1 ? 0 : text_.rfind("\r\n", start - 3) + 2;
  if (placeKept) {
    // Even this const read moves the shared place, so threads reading the same object at once need
    // a lock around it.
    placeLine_ = static_cast<std::uint32_t>(index);
    placeStart_ = static_cast<std::uint32_t>(start);
  }
  // The last line has no break after it; npos then makes substr take the rest of the text.
  const size_t end = text_.find("\r\n", start);
  return std::string(text_.substr(start, end == std::string_view::npos ? end : end - start));
}

std::string TStatementLines::Text() const {
  // The count decides, not the text: no lines give "", while a single empty line has an empty
  // text_ too and gives one CR LF.
  if (count_ == 0) return {};
  std::string text;
  text.reserve(text_.size() + 2);
  text.append(text_).append("\r\n");
  return text;
}

void TStatementLines::SetText(std::string_view text) {
  std::string joined;
  int count = 0;
  joined.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  // Each pass takes one line and the break after it. "a", CR LF, LF, "b" gives the three lines
  // "a", "" and "b".
  while (i < n) {
    size_t j = i;
    while (j < n && text[j] != '\r' && text[j] != '\n') ++j;
    // Testing count rather than joined keeps the break after an empty first line, when joined is
    // still empty.
    if (count > 0) joined += "\r\n";
    joined.append(text.data() + i, j - i);
    ++count;
    // The two tests in this order take CR LF as one break, and a lone CR or a lone LF as one as
    // well.
    if (j < n && text[j] == '\r') ++j;
    if (j < n && text[j] == '\n') ++j;
    i = j;
  }
  if (count == 0) {
    Clear();
    return;
  }
  // The view is taken from the string in its final place, since moving a short string can move its
  // characters. The old store is released only afterwards, so text may be a view into this
  // object's own former text.
  auto store = std::make_shared<const std::string>(std::move(joined));
  text_ = *store;
  store_ = std::move(store);
  count_ = count;
  ResetPlace();
}

bool TStatementLines::ShareText(const std::shared_ptr<const std::string>& buffer,
                                std::string_view slice) {
  // The slice must lie inside buffer, because holding buffer is what keeps its bytes alive. A null
  // buffer or a slice from elsewhere is refused before any field changes.
  if (!buffer || slice.data() < buffer->data() ||
      slice.data() + slice.size() > buffer->data() + buffer->size() || !IsJoinedForm(slice))
    return false;
  // The whole buffer stays in memory as long as one statement still shares it.
  store_ = buffer;
  text_ = slice;
  count_ = CountJoinedLines(slice);
  ResetPlace();
  return true;
}

// Builds a new string instead of extending the store, which other statements may share. Each call
// copies the whole text, so many lines are cheaper to set through SetText.
void TStatementLines::Add(std::string_view line) {
  std::string joined;
  joined.reserve(text_.size() + 2 + line.size());
  joined.append(text_);
  if (count_ > 0) joined += "\r\n";
  joined.append(line);
  auto store = std::make_shared<const std::string>(std::move(joined));
  text_ = *store;
  store_ = std::move(store);
  // The place last read stays valid, as the earlier lines keep their offsets in the new copy.
  ++count_;
}

void TStatementLines::Clear() {
  store_.reset();
  text_ = {};
  count_ = 0;
  ResetPlace();
}

// ---- TStatement ----

const std::string& TStatement::Empty() {
  // One shared empty string lets the getters return a reference when a statement has no notes.
  static const std::string empty;
  return empty;
}

TStatementNotes& TStatement::Notes() {
  // Allocated on the first write; the getters never create it.
  if (!notes_) notes_ = std::make_unique<TStatementNotes>();
  return *notes_;
}

void TStatement::SetFieldName(std::string Value) {
  // An empty value without notes is already what the getter returns, so nothing is allocated. With
  // notes it goes through and clears the old value. The three setters below work the same way.
  if (Value.empty() && !notes_) return;
  Notes().FieldName = std::move(Value);
}

void TStatement::SetDescription(std::string Value) {
  if (Value.empty() && !notes_) return;
  Notes().Description = std::move(Value);
}

void TStatement::SetErrorText(std::string Value) {
  if (Value.empty() && !notes_) return;
  Notes().ErrorText = std::move(Value);
}

void TStatement::SetDamage(std::string Value) {
  if (Value.empty() && !notes_) return;
  Notes().Damage = std::move(Value);
}

void TStatement::GetCaption(std::string& Caption) const {
  // A column statement is named by column and table, whatever Action holds: field QTY of ORDERS
  // gives "QTY (ORDERS): alter".
  if (ObjectType == otColumn) {
    Caption = FieldName() + " (" + ObjectName + ")" + ": alter";
  } else {
    Caption = ObjectName;
    Caption += StatementActionSuffix(Action);
  }
  // Reached only when both name and suffix are empty; an unnamed delete is already captioned ":
  // delete".
  if (Caption.empty() && Lines.Count() > 0) Caption = Lines.Strings(0);
}

// ---- TCustomSQLExec ----

TCustomSQLExec::TCustomSQLExec(TComponent* AOwner)
    : TComponent(AOwner), messages_(std::make_unique<TMsgManager>()) {}

TCustomSQLExec::~TCustomSQLExec() {
  ClearStatements();
}

void TCustomSQLExec::DoLogNextLine(const std::string& Text) {
  if (OnLogNextLine) OnLogNextLine(this, Text);
}

void TCustomSQLExec::DoProgressUpdate(int Value, int MaxValue) {
  if (OnProgressUpdate) OnProgressUpdate(this, Value, MaxValue);
}

void TCustomSQLExec::DoErrorMessage(const std::string& Text) {
  if (OnErrorMessage)
    OnErrorMessage(this, Text);
  else
    ShowMsg(Text);
  // Counted after the handler returns, so the handler still sees the count without this error. An
  // override that doesn't call this method must count for itself.
  ++ErrorCount;
}

bool TCustomSQLExec::GetVerboseLog() {
  return VerboseLog;
}

void TCustomSQLExec::DoStatementAdd(TStatement* Statement, bool& Accept) {
  if (OnStatementAdd) OnStatementAdd(Statement, Accept);
}

void TCustomSQLExec::DoBeforeStatementExecute(int Index) {
  if (OnBeforeStatementExecute) OnBeforeStatementExecute(this, Index);
}

void TCustomSQLExec::DoAfterStatementExecute(int Index) {
  if (OnAfterStatementExecute) OnAfterStatementExecute(this, Index);
}

TStatement* TCustomSQLExec::CreateStatement() {
  TStatement* statement = nullptr;
  // The handler may supply its own object through the reference. The executor then owns it and
  // destroys it with the list or on refusal.
  if (OnStatementCreate) OnStatementCreate(this, statement);
  if (statement == nullptr) statement = new TStatement(this);
  return statement;
}

void TCustomSQLExec::SetCurrentSchema(const std::string& Schema) {
  CurrentSchema = Schema;
}

TStatement* TCustomSQLExec::AddStatement(const std::string& Text, TStatementKind Kind,
                                         const std::string& ObjectName, TObjType ObjectType,
                                         TStatementAction Action, const std::string& FieldName,
                                         const std::string& Terminator) {
  // Without a buffer ShareText refuses, so the text is copied and its line breaks normalised.
  return AddStatementFrom(nullptr, Text, Kind, ObjectName, ObjectType, Action, FieldName,
                          Terminator);
}

TStatement* TCustomSQLExec::AddStatementFrom(const std::shared_ptr<const std::string>& Buffer,
                                             std::string_view Text, TStatementKind Kind,
                                             const std::string& ObjectName, TObjType ObjectType,
                                             TStatementAction Action, const std::string& FieldName,
                                             const std::string& Terminator) {
  // Only a comment may be empty. Callers must expect null here and when the add handler refuses.
  if (Text.empty() && Kind != skComment) return nullptr;
  std::unique_ptr<TStatement> statement(CreateStatement());
  if (!statement->Lines.ShareText(Buffer, Text)) statement->Lines.SetText(Text);
  statement->Kind = Kind;
  statement->ObjectName = ObjectName;
  statement->SetFieldName(FieldName);
  statement->ObjectType = ObjectType;
  statement->Action = Action;
  statement->LineCount = statement->Lines.Count();
  // A terminator passed in wins; otherwise the dialect supplies one, except for a comment, which
  // gets none.
  if (!Terminator.empty())
    statement->Terminator = Terminator;
  else if (Kind != skComment)
    StatementTerminator(ServerType, statement->Terminator);

  bool accept = true;
  DoStatementAdd(statement.get(), accept);
  if (!accept) return nullptr;  // destroyed here, also when OnStatementCreate supplied it

  // The totals change only after acceptance, so a refused statement leaves no trace in them. A
  // statement of three lines adds 4.
  LineCount += statement->LineCount + 1;
  if (ChangesDatabase(Kind)) HasChanges = true;
  TStatement* added = statement.release();
  Statements.Add(added);
  return added;
}

void TCustomSQLExec::ClearStatements() {
  Statements.Clear();
  LineCount = 0;
  HasChanges = false;
}

void TCustomSQLExec::Clear() {
  ClearStatements();
  // ScriptFileName, ErrorCount and the message list keep their values.
  LoadFault.clear();
}

void TCustomSQLExec::DeleteStatement(int Index) {
  Statements.Delete(Index);
}

void TCustomSQLExec::AddDescription(TDbObj* Obj) {
  if (Obj == nullptr) return;
  // A column or parameter names its table, view or routine as the statement's field name.
  std::string relation;
  const TObjType type = Obj->GetObjType();
  if (type == otColumn || type == otParameter) {
    auto* fld = dynamic_cast<TFldData*>(Obj);
    const TDbObj* parent = fld != nullptr ? fld->Parent : nullptr;
    // When fld is null, parent is null too and all three casts fail, so the test below never reads
    // through a null fld.
    const bool related = dynamic_cast<const TTblData*>(parent) != nullptr ||
                         dynamic_cast<const TViwData*>(parent) != nullptr ||
                         dynamic_cast<const TPrcData*>(parent) != nullptr;
    if (related && !fld->TableName.empty()) relation = fld->TableName;
  }
  // An empty description text (a dialect without one) adds no statement.
  TStatement* statement = AddStatement(Obj->GetDescriptionDDL(), skDescription, Obj->GetName(),
                                       type, saDescription, relation, "");
  // Set after AddStatement returns, so an OnStatementAdd handler does not see the description yet.
  // The result is null for an empty text or a refused statement.
  if (statement != nullptr) statement->SetDescription(Obj->Description);
}

bool TCustomSQLExec::Execute() {
  ErrorCount = 0;
  return true;
}

void TCustomSQLExec::LoadFromFile(const std::string& FileName) {
  // With a handler the file is neither checked nor opened here: the handler fills the list, and
  // the lines go straight to ParseScript, past LoadFromStream and ParseScriptText.
  if (OnLoadScript) {
    TStringList script;
    ScriptFileName = FileName;
    bool loaded = false;  // handed to the handler; not consulted afterwards
    OnLoadScript(this, FileName, &script, loaded);
    ParseScript(&script);
    return;
  }
  // A file that is missing or cannot be opened leaves the last load as it was: its
  // statements and its file name, against which its blob files resolve. So nothing of the
  // executor changes before the file is open; reading an open file raises no error.
  if (!FileExists(FileName)) {
    DoErrorMessage("File not found: " + FileName);
    return;
  }
  TFileStream stream(FileName, fmOpenRead | fmShareDenyNone);
  ScriptFileName = FileName;
  LoadFromStream(&stream);
}

void TCustomSQLExec::LoadFromStream(TStream* Stream) {
  // The whole stream is read once, into the buffer that the parse turns into its text in
  // place and that the statements then share.
  ParseScriptText(Stream != nullptr ? Stream->ReadAllWithRoomToWiden() : std::string());
}

void TCustomSQLExec::ParseScriptText(std::string Text) {
  // The list lives only for this call, so a ParseScript override must copy whatever it keeps.
  TStringList script;
  script.SetText(Text);
  ParseScript(&script);
}
