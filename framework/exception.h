#pragma once
// The framework's exception classes. An exception raised in an event handler ends that handler;
// the application shows its Message in a message box and carries on.
#include <exception>
#include <string>
#include <utility>

namespace dz::fw {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}

  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// A text is not a number or a date, or a value cannot be converted.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace dz::fw
