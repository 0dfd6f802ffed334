#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Tessary {

// The content variant for a screen size, named by a develop-mode folder "width.height". Shared
// like versions: one instance per distinct text.
class Resolution {
 public:
  // Keeps the larger side as width and the smaller as height; both 0 unless both are 0 or more.
  Resolution(int width, int height);

  // The automatic resolution 1920 by 1080, entered under "1920.1080".
  static const std::shared_ptr<const Resolution>& Autofit();
  // The shared resolution made from exactly this text, created on its first request; none for an
  // empty text or one that is not a resolution.
  static std::shared_ptr<const Resolution> FromString(std::string_view text);
  // True when the text is exactly two '.'-separated integers, each 0 or more (lenient form as
  // for versions). The outputs are 0 on failure.
  static bool IsResolution(std::string_view text, int& width, int& height);

  // "width.height".
  std::string ToString() const;
  static std::string ToString(int width, int height);

  static bool IsAutofit(const std::shared_ptr<const Resolution>& resolution);
  static bool IsNullOrAutofit(const std::shared_ptr<const Resolution>& resolution);

 private:
  int m_Width = 0;
  int m_Height = 0;
};

}  // namespace Tessary
