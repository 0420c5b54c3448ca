// An executor that records what a walk writes instead of building statements.
#pragma once

#include <string>
#include <vector>

#include "exec/qvrCustomSQLExec.h"

// Keeps statements and comments in one list, in call order, so a test can check how they
// interleave. The base methods are not called.
struct RecordingExec : TCustomSQLExec {
  RecordingExec() : TCustomSQLExec(nullptr) {}
  struct Entry {
    std::string text;
    TStatementKind kind;
    std::string name;
    TObjType type;
    TStatementAction action;
  };
  std::vector<Entry> entries;
  TStatement* AddStatement(const std::string& Text, TStatementKind Kind,
                           const std::string& ObjectName, TObjType ObjectType,
                           TStatementAction Action, const std::string& /*FieldName*/,
                           const std::string& /*Terminator*/) override {
    entries.push_back({Text, Kind, ObjectName, ObjectType, Action});
    // Callers get null instead of a statement, so code run against this recorder must not
    // dereference the result.
    return nullptr;
  }
  TStatement* AddComment(const std::string& Text) override {
    // Comments carry an empty name and otNone; Texts() returns them among the statements.
    entries.push_back({Text, skComment, "", otNone, saComment});
    return nullptr;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const Entry& e : entries) out.push_back(e.text);
    return out;
  }
};
