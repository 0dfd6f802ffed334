#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Tessary {

// A content version: three integers, the third being the content revision. A version never
// changes once made. Versions made from texts are shared, one instance per distinct text, and
// there is no equality by value: sameness is identity of instances. A text's instance lives
// while someone holds it (Empty always): a text nobody holds leaves nothing behind.
class Version {
 public:
  Version(int major, int mid, int min);

  int MajorVersion() const { return m_MajorVersion; }
  int MidVersion() const { return m_MidVersion; }
  int MinVersion() const { return m_MinVersion; }

  // The shared version of the text "0.0.0".
  static const std::shared_ptr<const Version>& Empty();
  // The shared version made from exactly this text, created on its first request (or the
  // first since nobody held it); none for an empty text or one that is not a version (nothing
  // is entered then). Safe from any thread.
  static std::shared_ptr<const Version> FromString(std::string_view text);
  // True when the text is exactly three '.'-separated integers, each 0 or more (white space
  // around each number and one leading sign accepted). The outputs are 0 on failure.
  static bool IsVersion(std::string_view text, int& major, int& mid, int& min);

  // "major.mid.min".
  std::string ToString() const;
  static std::string ToString(int major, int mid, int min);

  // True for none and for the Empty instance itself (not for another "0.0.0"-valued version).
  static bool IsNullOrEmpty(const std::shared_ptr<const Version>& version);

  // The version in use: the shipped one when it is strictly greater, else the updated one.
  // Throws std::invalid_argument when either is none.
  static std::shared_ptr<const Version> DecideCurrentLocalVersion(
      const std::shared_ptr<const Version>& appBundleVer,
      const std::shared_ptr<const Version>& dynamicUpdateVer);

  // Field by field, the first difference deciding.
  friend bool operator<(const Version& a, const Version& b);
  friend bool operator>(const Version& a, const Version& b);
  friend bool operator>=(const Version& a, const Version& b);

 private:
  int m_MajorVersion;
  int m_MidVersion;
  int m_MinVersion;
};

}  // namespace Tessary
