#include "resources/loading_view.h"

#include <algorithm>
#include <cmath>

#include "engine/composite_format.h"
#include "engine/game_helper.h"
#include "runtime/core/transform.h"

namespace Quillory {
namespace {

bool Chinese() { return GameHelper::GetLang() == "zh"; }

template <class T>
rt::Ref<T> Find(const rt::Ref<rt::SceneObject>& panel, const char* path) {
  if (!panel) return {};
  rt::Ref<rt::Transform> child = panel->transform()->Find(path);
  return child ? child->gameObject()->GetComponent<T>() : rt::Ref<T>();
}

}  // namespace

LoadingView::LoadingView()
    : _resource(rt::SceneObject::Find("Canvas/LoginPanel")),
      _slider(Find<rt::Image>(_resource, "sliderBg/slider")),
      _sliderText(Find<rt::Text>(_resource, "sliderBg/loadingText")),
      _tips(Find<rt::Text>(_resource, "sliderBg/Tips")) {
  _sliderTextBakup = Chinese() ? "加载中......" : "Loading...";
  if (_sliderText) _sliderText->SetText(_sliderTextBakup);
  if (_slider) _sliderValBakup = _slider->fillAmount();
}

void LoadingView::SetProgress(float percent) {
  if (std::isnan(percent)) percent = 0.0f;  // 0 of 0 bytes
  const float value = std::clamp(percent * 100.0f + 1.0f, 5.0f, 100.0f);
  const int shown = static_cast<int>(value);
  if (_slider) _slider->SetFillAmount(static_cast<float>(shown) / 100.0f);
  if (_sliderText) {
    _sliderText->SetText((Chinese() ? "更新" : "Updating") +
                         Tessary::FormatComposite(" {0}%", {shown}));
  }
}

void LoadingView::SetInfo(const std::string&) {
  if (_tips) _tips->SetText(Chinese() ? "少量配置正在更新中" : "A few configurations are being updated");
}

void LoadingView::SetFinished() {
  if (_slider) _slider->SetFillAmount(_sliderValBakup);
  if (_sliderText) _sliderText->SetText(_sliderTextBakup);
}

}  // namespace Quillory
