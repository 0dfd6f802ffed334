#pragma once

#include <cstdint>

#include "runtime/core/behaviour.h"
#include "runtime/ui/layout_element.h"

namespace rt {

// Sizes its rectangle along each axis from the layout elements of its object (ILayoutElement):
// to their minimum or preferred size, or not at all. It applies once a frame in the render
// phase, after every LateUpdate, the width before the height (a text's preferred height
// depends on its width); SetLayoutHorizontal and SetLayoutVertical apply at once.
class ContentSizeFitter : public Behaviour, public ILayoutController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit() const { return horizontal_fit_; }
  void SetHorizontalFit(FitMode mode) { horizontal_fit_ = mode; }
  FitMode verticalFit() const { return vertical_fit_; }
  void SetVerticalFit(FitMode mode) { vertical_fit_ = mode; }

  void SetLayoutHorizontal() { Fit(0, horizontal_fit_); }
  void SetLayoutVertical() { Fit(1, vertical_fit_); }

  ContentSizeFitter() = default;
  ContentSizeFitter(const ContentSizeFitter& other);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

 private:
  void Fit(int axis, FitMode mode);

  FitMode horizontal_fit_ = FitMode::Unconstrained;
  FitMode vertical_fit_ = FitMode::Unconstrained;
  std::uint64_t hook_ = 0;
};

}  // namespace rt
