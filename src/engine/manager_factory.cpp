#include "engine/manager_factory.h"

#include <utility>

namespace Tessary {
namespace {

std::shared_ptr<ManagerFactory>& Installed() {
  static std::shared_ptr<ManagerFactory> factory;
  return factory;
}

}  // namespace

ManagerFactory* ManagerFactory::Current() { return Installed().get(); }

void ManagerFactory::SetCurrent(std::shared_ptr<ManagerFactory> factory) {
  Installed() = std::move(factory);
}

}  // namespace Tessary
