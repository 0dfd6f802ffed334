#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Quillory {

// Fills the named placeholders of a text from a map of parameters.
class IParamParser {
 public:
  virtual ~IParamParser() = default;
  virtual std::string Parse(std::string_view source,
                            const std::map<std::string, std::string>& parameters) = 0;
};

}  // namespace Quillory
