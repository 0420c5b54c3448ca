// The copy protocol: `Assign` copies from a source, falling back to the source's
// `AssignTo`; an unhandled pair raises the copy error naming both classes.
#pragma once

#include "platform/rtl/Object.h"

class TPersistent : public TObject {
 public:
  std::string ClassName() const override { return "TPersistent"; }

  // Copies Source into this object. The base asks Source->AssignTo(this), or raises the
  // copy error for a null Source.
  virtual void Assign(const TPersistent* Source);

  // Copies this object into Dest. The base raises the copy error.
  virtual void AssignTo(TPersistent* Dest) const;

 protected:
  // Raises EConvertError "Cannot assign a <source class> to a <this class>"; "nil" for a
  // null source.
  [[noreturn]] void AssignError(const TPersistent* Source) const;
};
