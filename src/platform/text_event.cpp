/*
 * Treats each published handler list as immutable: a change copies the list, edits the copy and
 * swaps it in, so Raise can walk its snapshot while other threads change the event.
 */
#include "platform/text_event.h"

#include <utility>

#include "runtime/core/guarded_call.h"

void TextEvent::Add(TextHandler handler) {
  std::shared_ptr<const List> current = handlers_.load();
  std::shared_ptr<const List> next;
  // A failed exchange puts the list now published into `current`, so the next pass starts from it
  // and no concurrent change is lost. `handler` is copied, not moved, because another pass may
  // need it.
  do {
    auto grown = std::make_shared<List>(*current);
    grown->push_back(handler);
    next = std::move(grown);
  } while (!handlers_.compare_exchange_weak(current, next));
}

void TextEvent::Remove(const void* identity) {
  if (identity == nullptr) return;
  std::shared_ptr<const List> current = handlers_.load();
  std::shared_ptr<const List> next;
  do {
    auto shrunk = std::make_shared<List>(*current);
    for (auto it = shrunk->begin(); it != shrunk->end(); ++it) {
      if (it->identity == identity) {
        shrunk->erase(it);
        // The erase invalidates `it`, so the loop has to end here.
        break;
      }
    }
    // Equal sizes mean nothing matched, so the published list stays and no exchange is tried.
    if (shrunk->size() == current->size()) return;
    next = std::move(shrunk);
  } while (!handlers_.compare_exchange_weak(current, next));
}

bool TextEvent::HasHandlers() const { return !handlers_.load()->empty(); }

void TextEvent::Raise(const std::string& text) const {
  // This reference keeps the snapshot alive even if a handler removes itself while the loop runs.
  const std::shared_ptr<const List> handlers = handlers_.load();
  for (const TextHandler& handler : *handlers)
    rt::GuardedCall([&] { handler.action(text); });
}
