#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One handler of a TextEvent: the action, and what identifies it for removal (a handler
// without an identity is never removed).
struct TextHandler {
  std::function<void(const std::string&)> action;
  const void* identity = nullptr;
};

// A multicast list of actions taking a text. Adding and removing replace the whole list by
// compare-and-exchange, so any thread may change it while another raises the event; a raise
// runs the list as it was when the raise began, on the raising thread.
class TextEvent {
 public:
  void Add(TextHandler handler);
  // Removes the first handler with that identity.
  void Remove(const void* identity);
  bool HasHandlers() const;
  // A handler that throws is logged and the others still run.
  void Raise(const std::string& text) const;

 private:
  using List = std::vector<TextHandler>;
  std::atomic<std::shared_ptr<const List>> handlers_{std::make_shared<const List>()};
};
