#include "engine/resolution.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/composite_format.h"
#include "engine/integer_parse.h"

namespace Tessary {
namespace {

// The engine configuration's automatic resolution.
constexpr int kAutofitWidth = 1920;
constexpr int kAutofitHeight = 1080;

// Never destroyed, like the version table; locked so that no thread can tear it.
struct ResolutionTable {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const Resolution>, std::less<>> s_AllResolution;
  std::shared_ptr<const Resolution> s_Autofit;

  ResolutionTable() {
    s_Autofit = std::make_shared<const Resolution>(kAutofitWidth, kAutofitHeight);
    s_AllResolution.emplace(s_Autofit->ToString(), s_Autofit);
  }
};

ResolutionTable& Table() {
  static ResolutionTable* table = new ResolutionTable();
  return *table;
}

}  // namespace

Resolution::Resolution(int width, int height) {
  if (width >= 0 && height >= 0) {
    m_Width = std::max(width, height);
    m_Height = std::min(width, height);
  }
}

const std::shared_ptr<const Resolution>& Resolution::Autofit() { return Table().s_Autofit; }

std::shared_ptr<const Resolution> Resolution::FromString(std::string_view text) {
  if (text.empty()) return nullptr;
  ResolutionTable& table = Table();
  std::lock_guard lock(table.mutex);
  auto it = table.s_AllResolution.find(text);
  if (it != table.s_AllResolution.end()) return it->second;
  int width, height;
  if (!IsResolution(text, width, height)) return nullptr;
  auto resolution = std::make_shared<const Resolution>(width, height);
  table.s_AllResolution.emplace(std::string(text), resolution);
  return resolution;
}

bool Resolution::IsResolution(std::string_view text, int& width, int& height) {
  width = height = 0;
  std::size_t dot = text.find('.');
  if (text.empty() || dot == std::string_view::npos) return false;
  std::string_view second = text.substr(dot + 1);
  if (second.find('.') != std::string_view::npos) return false;
  int w, h;
  if (!TryParseInt32(text.substr(0, dot), w) || !TryParseInt32(second, h) || w < 0 || h < 0)
    return false;
  width = w;
  height = h;
  return true;
}

std::string Resolution::ToString() const { return ToString(m_Width, m_Height); }

std::string Resolution::ToString(int width, int height) {
  return FormatComposite("{0}.{1}", {width, height});
}

bool Resolution::IsAutofit(const std::shared_ptr<const Resolution>& resolution) {
  return resolution == Autofit();
}

bool Resolution::IsNullOrAutofit(const std::shared_ptr<const Resolution>& resolution) {
  return resolution == nullptr || IsAutofit(resolution);
}

}  // namespace Tessary
