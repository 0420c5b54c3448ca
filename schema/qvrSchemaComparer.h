// The two members of a schema comparison that a structure reads: the origin descriptor of
// one comparison side, and the comparer's object-name filter. The comparison itself lives
// outside this model; a host subclasses TSchemaComparer for the rest (its log, for one).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "schema/qvrClasses.h"

// One side of a comparison: the structure that receives that side's parsed objects and an
// object-name prefix of that side.
class TStructureOrigin : public TObject {
 public:
  std::string ClassName() const override { return "TStructureOrigin"; }

  TCustomObjs* Structure = nullptr;     // not owned
  TSchemaComparer* Comparer = nullptr;  // not owned
  std::string NamePrefix;
};

class TSchemaComparer : public TObject {
 public:
  TSchemaComparer();
  ~TSchemaComparer() override;
  std::string ClassName() const override { return "TSchemaComparer"; }

  TStructureOrigin* ParseOrigin = nullptr;  // the side being parsed; not owned
  TObjectNameFilterEvent OnFilterObjectName;
  // A parser filling this comparison's structures reports through these when it has no
  // handler of its own; the comparer is the sender.
  TProgressUpdateEvent OnProgressUpdate;
  TLogNextLineEvent OnLogNextLine;

  TStringList* IncludeMasks() const { return includeMasks_.get(); }
  TStringList* ExcludeMasks() const { return excludeMasks_.get(); }

  // Receives the log texts of the structures of this comparison; the base drops them.
  virtual void LogMessage(const std::string& Text);

  // Case-sensitive. "ABC%" matches names beginning with ABC, "%XYZ" names ending with XYZ
  // ("*" reads as "%"); every other mask, the empty one included, matches nothing.
  static bool MatchNameMask(std::string_view Name, std::string_view Mask);
  // True without include masks, else when one matches.
  bool IsIncluded(std::string_view Name) const;
  bool IsExcluded(std::string_view Name) const;
  // The masks, the parse side's name prefix for the prefixed kinds, then the filter event.
  bool AcceptObjectName(const std::string& Name, TObjType ObjType);
  // Files an accepted object into the parse side's structure; frees a refused one.
  void AddParsedObject(TDbObj* Obj);

 private:
  std::unique_ptr<TStringList> includeMasks_;
  std::unique_ptr<TStringList> excludeMasks_;
};
