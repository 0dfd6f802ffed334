#pragma once

#include <memory>
#include <string>

#include "engine/language.h"
#include "engine/resolution.h"
#include "engine/version.h"

namespace Tessary {

// Common base of the index and asset records: each record has a language, a resolution and a
// version, which is never absent.
class ReversionControl {
 public:
  ReversionControl();
  virtual ~ReversionControl() = default;

  const std::shared_ptr<const Tessary::Language>& Language() const { return m_Language; }
  const std::shared_ptr<const Tessary::Resolution>& Resolution() const { return m_Resolution; }
  const std::shared_ptr<const Tessary::Version>& Version() const { return m_Version; }
  // None is ignored.
  void SetVersion(std::shared_ptr<const Tessary::Version> version);

  // Language, TAB, resolution, TAB, version; a missing member reads as its default.
  virtual std::string ToString() const;

 protected:
  std::shared_ptr<const Tessary::Language> m_Language;
  std::shared_ptr<const Tessary::Resolution> m_Resolution;
  std::shared_ptr<const Tessary::Version> m_Version;
};

}  // namespace Tessary
