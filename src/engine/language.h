#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Tessary {

// The content variant for a language, named by a tag such as "zh_CN". Only the known tags have
// instances, one per tag, made on first request; tags compare exactly.
class Language {
 public:
  explicit Language(std::string name);

  // The language "Invariant".
  static const std::shared_ptr<const Language>& Invariant();
  // The shared language of a known tag; none for an empty or unknown tag.
  static std::shared_ptr<const Language> FromString(std::string_view name);

  // The tag.
  const std::string& ToString() const { return m_Name; }

  static bool IsInvariant(const std::shared_ptr<const Language>& language);
  static bool IsNullOrInvariant(const std::shared_ptr<const Language>& language);

 private:
  std::string m_Name;
};

}  // namespace Tessary
