#include "engine/reversion_control.h"

#include <utility>

namespace Tessary {

ReversionControl::ReversionControl()
    : m_Language(Tessary::Language::Invariant()),
      m_Resolution(Tessary::Resolution::Autofit()),
      m_Version(Tessary::Version::Empty()) {}

void ReversionControl::SetVersion(std::shared_ptr<const Tessary::Version> version) {
  if (version != nullptr) m_Version = std::move(version);
}

std::string ReversionControl::ToString() const {
  const auto& language = m_Language ? m_Language : Tessary::Language::Invariant();
  const auto& resolution = m_Resolution ? m_Resolution : Tessary::Resolution::Autofit();
  const auto& version = m_Version ? m_Version : Tessary::Version::Empty();
  return language->ToString() + "\t" + resolution->ToString() + "\t" + version->ToString();
}

}  // namespace Tessary
