#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/i_param_parser.h"

namespace Quillory {

// Replaces each "{name}" by the parameter of that name, or by the bare name when there is none.
// A brace right after a backslash neither opens nor closes a placeholder, and the backslash is
// kept. Inside a placeholder everything up to the closing brace is the name, so "{a{b}" names
// "a{b". A placeholder never closed is copied unchanged from its "{".
class DefaultParamParser : public IParamParser {
 public:
  std::string Parse(std::string_view source,
                    const std::map<std::string, std::string>& param) override;
};

}  // namespace Quillory
