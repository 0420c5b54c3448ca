// The exception classes of the platform layer. Every SQLite, file, stream and conversion
// failure surfaces as one of them; the system catches the base class `Exception` only at
// its fixed catch points.
#pragma once

#include <string>

class Exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  virtual ~Exception() = default;
  const std::string& Message() const { return message_; }
  virtual std::string ClassName() const { return "Exception"; }

 private:
  std::string message_;
};

#define QVR_EXCEPTION_CLASS(Name, Base)                      \
  class Name : public Base {                                 \
   public:                                                   \
    using Base::Base;                                        \
    std::string ClassName() const override { return #Name; } \
  }

QVR_EXCEPTION_CLASS(EConvertError, Exception);   // conversions and the copy protocol
QVR_EXCEPTION_CLASS(EDatabaseError, Exception);  // every database failure
QVR_EXCEPTION_CLASS(EStreamError, Exception);
QVR_EXCEPTION_CLASS(EFOpenError, EStreamError);    // "Cannot open file ..."
QVR_EXCEPTION_CLASS(EFCreateError, EStreamError);  // "Cannot create file ..."
QVR_EXCEPTION_CLASS(EReadError, EStreamError);     // "Stream read error"
QVR_EXCEPTION_CLASS(EWriteError, EStreamError);    // "Stream write error"
QVR_EXCEPTION_CLASS(EListError, Exception);        // list index out of bounds, sorted-list misuse
QVR_EXCEPTION_CLASS(EStringListError, EListError);

// A typecast to the wrong class; its message is fixed.
class EInvalidCast : public Exception {
 public:
  EInvalidCast() : Exception("Invalid class typecast") {}
  std::string ClassName() const override { return "EInvalidCast"; }
};
