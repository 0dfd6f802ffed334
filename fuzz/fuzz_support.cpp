/*
 * Prints the broken property to stderr, then aborts the process.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void Fail(const char* what) {
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz
