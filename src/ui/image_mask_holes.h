#pragma once

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/scene_object.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector4.h"
#include "runtime/ui/ui_components.h"

// Feeds the dimming image's mask material with up to five holes, circles or rectangles, fixed
// (in design coordinates) or following scene objects, laid out for the 1280 by 720 design
// screen; pointing hands follow their holes every frame. The scripts remove holes by emptying
// the lists. A hole whose entries in the parallel lists are missing is left out.
class ImageMaskHoles : public rt::Behaviour {
 public:
  static constexpr int Circle = 1;
  static constexpr int Rect = 2;
  static constexpr int DesignScreenWidth = 1280;
  static constexpr int DesignScreenHeight = 720;
  static constexpr int kMaxHoles = 5;

  void AddHole(float x, float y, float radius);
  void AddRect(float x, float y, float width, float height);
  void AddTransform(const rt::Ref<rt::Transform>& trans, float radius,
                    const rt::Ref<rt::SceneObject>& hand);
  void AddTransformRect(const rt::Ref<rt::Transform>& trans, float width, float height,
                        const rt::Ref<rt::SceneObject>& hand);
  // Feather and "_Feather" at once, unscaled; the holes are not computed again for it.
  void SetFeather(float feather);
  // The image colour's alpha.
  void SetMaskOpacity(float opacity);
  // Marks the holes for computing again.
  void MarkChanged() { bPropertyChanged = true; }

  std::vector<rt::Vector4> HoleCenters;
  std::vector<float> Widths;
  std::vector<float> Heights;
  std::vector<int> HoleTypes;
  std::vector<rt::Ref<rt::Transform>> HoleTransforms;
  std::vector<rt::Vector2> TransformRadiuses;
  std::vector<int> TransformHoleTypes;
  std::vector<rt::Ref<rt::SceneObject>> Hands;
  float Feather = 10.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  void AddFollowing(const rt::Ref<rt::Transform>& trans, const rt::Vector2& size, int type,
                    const rt::Ref<rt::SceneObject>& hand);
  void MoveHands();
  void ComputeHoles();

  rt::Ref<rt::Image> img;
  rt::Ref<rt::Material> mat;
  std::vector<rt::Vector4> finalHoles;
  std::vector<float> finalWidths;
  std::vector<float> finalHeights;
  std::vector<float> finalHoleTypes;
  bool bPropertyChanged = false;
  float fScreenWidth = 0.0f;
  float fScreenHeight = 0.0f;
};
