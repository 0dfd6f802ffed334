#pragma once

#include <optional>
#include <string>
#include <utility>

namespace rt {

// Outcome of an operation that can fail in expected ways (a missing file, a full disk, bad
// input): success, or an error message with the errno value behind it (0 when there is none).
class Status {
 public:
  Status() = default;

  static Status Ok() { return Status(); }
  static Status Error(std::string message, int code = 0) {
    return Status(std::move(message), code, true);
  }
  // "<what>: <system text for code>", keeping code.
  static Status FromErrno(int code, const std::string& what);

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  int code() const { return code_; }
  const std::string& message() const { return message_; }
  bool IsNotFound() const;

 private:
  Status(std::string message, int code, bool failed)
      : message_(std::move(message)), code_(code), failed_(failed) {}

  std::string message_;
  int code_ = 0;
  bool failed_ = false;
};

// A value, or the Status saying why there is none.
template <typename T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Status error) : status_(std::move(error)) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const Status& status() const { return status_; }
  const std::string& error() const { return status_.message(); }

  // Only when ok().
  T& value() & { return *value_; }
  const T& value() const& { return *value_; }
  T&& value() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }

 private:
  std::optional<T> value_;
  Status status_;
};

}  // namespace rt
