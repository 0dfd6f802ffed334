#pragma once

#include <string>
#include <utility>
#include <vector>

// The parameters of an analytics event: text keys to text values, in the order given.
using EventParams = std::vector<std::pair<std::string, std::string>>;
