// Generators and sequences, also the identity generator of a table column.
#pragma once

#include <memory>
#include <string>

#include "schema/qvrClasses.h"

class TGnrData : public TDbObj {
 public:
  // Without a column (AField not a TFldData) the generator makes its own value type.
  TGnrData(TCustomObjs* AOwner, TDbObj* AField);
  ~TGnrData() override;
  std::string ClassName() const override { return "TGnrData"; }

  std::string MaxValue;   // written through SetMaxValue
  std::string CacheSize;  // written through SetCacheSize
  bool NoCache = false;   // written through SetNoCache
  std::string MinValue;
  std::string StartWith;
  std::string IncrementBy;
  std::string OwnedBy;
  bool NoMaxValue = true;
  bool Order = false;
  bool Cycle = false;
  bool Temporary = false;

  TFldData* ValueType() const { return valueType_.get(); }

  // 27 nines mean no limit: MaxValue empty, NoMaxValue true.
  void SetMaxValue(const std::string& Value);
  // "0" means no cache.
  void SetCacheSize(const std::string& Value);
  void SetNoCache(bool Value);
  // DB2 identity options "(START WITH .., INCREMENT BY .., CACHE ..)"; empty elsewhere.
  std::string GetIdentityOptions();

  std::string GetCreateDDL() override;
  std::string GetDropDDL() override;

 private:
  std::string OneLineClauses(bool WithNoCache) const;

  std::unique_ptr<TFldData> valueType_;
};
