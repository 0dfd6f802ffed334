#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "ui/audio_item.h"

// The audio manager's items of one kind by resource name, visited in the order they were added.
class AudioItemMap {
 public:
  using Entry = std::pair<std::string, std::shared_ptr<AudioItem>>;

  // The item of the name, or nullptr.
  std::shared_ptr<AudioItem> Find(const std::string& name) const {
    auto found = index_.find(name);
    return found == index_.end() ? nullptr : found->second->second;
  }
  // Replaces an item of the same name.
  void Add(const std::string& name, std::shared_ptr<AudioItem> item) {
    Remove(name);
    entries_.emplace_back(name, std::move(item));
    index_.emplace(name, std::prev(entries_.end()));
  }
  // The removed item, or nullptr.
  std::shared_ptr<AudioItem> Remove(const std::string& name) {
    auto found = index_.find(name);
    if (found == index_.end()) return nullptr;
    std::shared_ptr<AudioItem> item = std::move(found->second->second);
    entries_.erase(found->second);
    index_.erase(found);
    return item;
  }
  void Clear() {
    entries_.clear();
    index_.clear();
  }

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::list<Entry> entries_;
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};
