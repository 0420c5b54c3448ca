// The message list of a parse run and the application-service wrappers.
#include "core/qvrMsgMngr.h"

#include <utility>

#include "platform/rtl/Hooks.h"

// Copies field by field, so a field added to TMsgData must be added here too, or the copies made
// by AddFrom lose it.
void TMsgData::Assign(const TMsgData& Source) {
  Text = Source.Text;
  Kind = Source.Kind;
  ScriptName = Source.ScriptName;
  Column = Source.Column;
  Line = Source.Line;
}

// Text is taken by value and moved into the new message; Items then holds the pointer and, in its
// default owning mode, frees it.
void TMsgManager::AddMessage(std::string Text, const std::string& ScriptName, std::int32_t Column,
                             std::int32_t Line, std::uint8_t Kind) {
  auto* message = new TMsgData;
  message->Text = std::move(Text);
  message->ScriptName = ScriptName;
  message->Column = Column;
  message->Line = Line;
  message->Kind = Kind;
  Items.Add(message);
}

// A null Other and a move into itself both go to AddFrom, which ignores the first and doubles the
// list for the second.
void TMsgManager::MoveFrom(TMsgManager* Other) {
  if (Other == nullptr || Other == this) return AddFrom(Other);
  if (!Items.OwnsObjects() || !Other->Items.OwnsObjects()) return AddFrom(Other);
  Items.Reserve(Items.Count() + Other->Items.Count());
  for (TMsgData* message : Other->Items) Items.Add(message);
  // Both lists hold the same pointers at this point. Ownership is switched off so that Clear drops
  // them without freeing the messages, then restored for later additions.
  Other->Items.SetOwnsObjects(false);
  Other->Items.Clear();
  Other->Items.SetOwnsObjects(true);
}

bool TMsgManager::HasKind(std::uint8_t Kind) const {
  for (const TMsgData* message : Items)
    if (message->Kind == Kind) return true;
  return false;
}

void TMsgManager::AddFrom(const TMsgManager* Other) {
  if (Other == nullptr) return;
  const int count = Other->Items.Count();  // taken once: adding a list to itself ends
  for (int i = 0; i < count; ++i) {
    auto* copy = new TMsgData;
    copy->Assign(*Other->Items[i]);
    Items.Add(copy);
  }
}

void ShowMsg(const std::string& Text) {
  ShowMessage(Text);
}

void ProcessAppMessages() {
  ProcessMessages();
}
