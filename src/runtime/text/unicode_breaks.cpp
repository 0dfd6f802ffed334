/*
 * Finds grapheme and line boundaries in UTF-8 text with ICU. Each query wraps a cached per-thread
 * iterator in an Iteration, which attaches the text on construction and detaches it on
 * destruction. As the iterator is shared, a thread may have only one live Iteration of each kind;
 * a second would move the first onto its own text.
 */
#include "runtime/text/unicode_breaks.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace rt {
namespace {

struct BreakIteratorCloser {
  void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};
using BreakIteratorPtr = std::unique_ptr<UBreakIterator, BreakIteratorCloser>;

// One iterator of each kind per thread: opening one loads ICU's rules, which costs far more
// than a text's iteration.
UBreakIterator* IteratorOf(UBreakIteratorType type) {
  // Thread-local because an ICU break iterator carries its text and position and cannot be used by
  // two threads at once.
  thread_local BreakIteratorPtr character;
  thread_local BreakIteratorPtr line;
  BreakIteratorPtr& slot = type == UBRK_CHARACTER ? character : line;
  if (!slot) {
    UErrorCode status = U_ZERO_ERROR;
    slot.reset(ubrk_open(type, "", nullptr, 0, &status));
    if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
  }
  return slot.get();
}

// The iterator of that kind over utf8; the text must outlive the iteration.
class Iteration {
 public:
  Iteration(UBreakIteratorType type, std::string_view utf8) : iterator_(IteratorOf(type)) {
    UErrorCode status = U_ZERO_ERROR;
    text_ = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    if (U_SUCCESS(status)) ubrk_setUText(iterator_, text_, &status);
    if (U_FAILURE(status)) {
      // A throwing constructor never reaches the destructor, so the text is closed here.
      utext_close(text_);
      throw std::runtime_error(u_errorName(status));
    }
  }
  ~Iteration() {
    UErrorCode status = U_ZERO_ERROR;
    // Detach the shared iterator from this text before the text goes.
    static const UChar kEmpty[1] = {0};
    // The iterator keeps pointing at this buffer afterwards, hence the static storage.
    ubrk_setText(iterator_, kEmpty, 0, &status);
    utext_close(text_);
  }
  Iteration(const Iteration&) = delete;
  Iteration& operator=(const Iteration&) = delete;

  UBreakIterator* get() const { return iterator_; }

 private:
  UBreakIterator* iterator_;
  UText* text_ = nullptr;
};

}  // namespace

int CountGraphemes(std::string_view utf8) {
  if (utf8.empty()) return 0;
  Iteration iteration(UBRK_CHARACTER, utf8);
  int count = 0;
  // The start is a boundary too but ends no grapheme, so counting begins with the next one: e
  // followed by U+0301 counts as 1.
  ubrk_first(iteration.get());
  while (ubrk_next(iteration.get()) != UBRK_DONE) ++count;
  return count;
}

std::vector<bool> LineBreakOpportunities(std::string_view utf8, const CodePoints& characters) {
  std::vector<bool> breaks(characters.values.size(), false);
  if (utf8.empty()) return breaks;
  Iteration iteration(UBRK_LINE, utf8);
  ubrk_first(iteration.get());
  std::size_t index = 0;
  // ICU reports byte positions, and the end of the text is left unmarked. For "é b" the offsets
  // are 0, 2 and 3, so a boundary at byte 3 sets breaks[2].
  for (int32_t at = ubrk_next(iteration.get());
       at != UBRK_DONE && at < static_cast<int32_t>(utf8.size()); at = ubrk_next(iteration.get())) {
    auto offset = static_cast<std::uint32_t>(at);
    // Both sequences ascend, so each search can resume where the last one ended.
    auto found = std::lower_bound(characters.offsets.begin() + static_cast<std::ptrdiff_t>(index),
                                  characters.offsets.end(), offset);
    if (found == characters.offsets.end()) break;
    index = static_cast<std::size_t>(found - characters.offsets.begin());
    if (*found == offset) breaks[index] = true;
  }
  return breaks;
}

}  // namespace rt
