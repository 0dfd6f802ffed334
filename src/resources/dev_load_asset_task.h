#pragma once

#include <deque>
#include <memory>
#include <span>
#include <string>

#include "resources/load_asset_task.h"
#include "resources/res_bundle_indices.h"

namespace Tessary {

// Develop mode's asset load: one asset per frame from the built-in resources, by name, in the
// order asked. A name without a resource is named in ErrorList, with a warning giving its
// project path.
class DevLoadAssetTask : public LoadAssetTask {
 public:
  // Queues every non-empty name in order; TotalRequestAssetCount becomes their number. The
  // indices and the prefix give the project paths of the warnings. Throws ArgumentException
  // when the indices are null.
  void Init(std::span<const std::string> assetNames,
            std::shared_ptr<const ResBundleIndices> indices, std::string prefixPath);

 protected:
  bool LoadProcess() override;
  // Forgets the names not yet loaded.
  void OnCanceledClean() override;

 private:
  std::deque<std::string> m_LoadingQueue;
  std::shared_ptr<const ResBundleIndices> m_ResBundleIndicies;
  std::string m_PrefixPath;
};

}  // namespace Tessary
