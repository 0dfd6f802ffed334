#include "engine/log_manager.h"

namespace Tessary {

LogManager& LogManager::Instance() {
  static LogManager* instance = new LogManager();
  return *instance;
}

void LogManager::Init(const std::string&) {}

void LogManager::Close() {}

}  // namespace Tessary
