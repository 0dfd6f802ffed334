#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace Tessary {

// A text that does not follow the composite or numeric format rules, or an argument index out
// of range.
class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An argument with a bad value; what() reads "<message> (Parameter '<name>')".
class ArgumentException : public std::invalid_argument {
 public:
  ArgumentException(const std::string& message, std::string param_name)
      : std::invalid_argument(message + " (Parameter '" + param_name + "')"),
        param_name_(std::move(param_name)) {}

  const std::string& ParamName() const { return param_name_; }

 private:
  std::string param_name_;
};

// A call that the object's current state does not allow.
class InvalidOperationException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace Tessary
