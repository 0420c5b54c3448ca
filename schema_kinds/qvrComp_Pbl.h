// Adaptive Server Anywhere publications: the kind class and its articles, with the
// CREATE PUBLICATION and DROP PUBLICATION texts and the step that creates the published
// tables and columns before the publication.
#pragma once

#include <memory>
#include <string>

#include "schema/qvrClasses.h"

class TPblData;

// One published table of a publication; owned by the publication, never filed.
class TPblArtData : public TObject {
 public:
  TPblArtData();
  // Frees the column objects with the list.
  ~TPblArtData() override;
  std::string ClassName() const override { return "TPblArtData"; }

  // Published column names in order; an entry may carry a TFldData, owned here.
  TStringList* Columns() const { return columns_.get(); }
  TPblData* Publication = nullptr;  // quotes the article's names; not owned
  std::string TableName;
  std::string TableOwner;

  // "    TABLE owner.table" with the column list in parentheses when there is one.
  std::string GetArticleText();

 private:
  std::string Quote(const std::string& Name);

  std::unique_ptr<TStringList> columns_;
};

class TPblData : public TDbObj {
 public:
  explicit TPblData(TCustomObjs* AOwner);
  // Frees the articles with the list.
  ~TPblData() override;
  std::string ClassName() const override { return "TPblData"; }

  // Article name to owned TPblArtData, in order.
  TStringList* Articles() const { return articles_.get(); }

  std::string GetCreateDDL() override;
  // Creates the published tables and columns that are missing.
  void DoBeforeCreate() override;
  std::string GetDropDDL() override;

 private:
  // The quoted owner, ".", and the quoted name; the name alone without an owner.
  std::string QualifiedPublicationName();

  std::unique_ptr<TStringList> articles_;
};
