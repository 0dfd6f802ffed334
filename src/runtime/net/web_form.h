#pragma once

#include <string>

#include "runtime/net/http_types.h"

namespace rt {

// Fields of a form posted as application/x-www-form-urlencoded.
class WebForm {
 public:
  static constexpr const char* kContentType = "application/x-www-form-urlencoded";

  // Fields keep the order they were added in; a name may repeat.
  void AddField(std::string name, std::string value);
  const HttpHeaderList& fields() const { return fields_; }

  // name=value pairs joined by "&": letters, digits and "*-._" as they are, a space as "+",
  // every other byte as %XX.
  std::string Encode() const;

 private:
  HttpHeaderList fields_;
};

}  // namespace rt
