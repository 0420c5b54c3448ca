// The message list of a parse run (text, kind, script name and position of each message),
// and the two wrappers over the application services: the modal message box and the
// processing of pending window messages.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/Object.h"
#include "platform/rtl/ObjectList.h"

class TMsgData : public TObject {
 public:
  std::string ClassName() const override { return "TMsgData"; }
  void Assign(const TMsgData& Source);

  std::string Text;
  std::uint8_t Kind = 0;  // the parser records errors as 2
  std::string ScriptName;
  std::int32_t Column = 0;
  std::int32_t Line = 0;
};

class TMsgManager : public TObject {
 public:
  std::string ClassName() const override { return "TMsgManager"; }

  TObjectList<TMsgData> Items{true};

  void Clear() { Items.Clear(); }
  // Note the order of the position arguments: the column comes before the line.
  void AddMessage(std::string Text, const std::string& ScriptName, std::int32_t Column,
                  std::int32_t Line, std::uint8_t Kind);
  bool HasKind(std::uint8_t Kind) const;
  bool HasErrors() const { return HasKind(2); }
  // Appends independent copies of Other's messages (those present at the start, so adding
  // a list to itself doubles it once); a null Other does nothing.
  void AddFrom(const TMsgManager* Other);
  // Appends Other's messages themselves and leaves Other empty; where either list does not
  // own its messages, appends copies as AddFrom does.
  void MoveFrom(TMsgManager* Other);
};

// Shows Text in the modal message box and returns when it is closed.
void ShowMsg(const std::string& Text);
// Lets the application process the pending window messages.
void ProcessAppMessages();
