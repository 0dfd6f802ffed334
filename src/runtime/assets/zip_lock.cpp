/*
 * Returns one process-wide mutex already locked; the caller holds it for as long as it keeps the
 * returned object.
 */
#include "runtime/assets/zip_lock.h"

namespace rt {

std::unique_lock<std::mutex> LockZipWork() {
  static std::mutex mutex;
  return std::unique_lock<std::mutex>(mutex);
}

}  // namespace rt
