/*
 * Builds tweens that read a property of a UI rectangle, graphic, canvas group, sprite renderer or
 * material and write it back as they run. Nearly all pass TweenOn a getter and a setter and differ
 * only in the property they touch. JumpAnchorPos combines a move with hops, so it drives a 0..1
 * progress through Tweens::To and handles the weak reference and the target itself. Setters that
 * change one part of a value read the whole value again on each call, which leaves the other parts
 * free to change meanwhile.
 */
#include "runtime/tween/graphic_tweens.h"

#include <algorithm>
#include <cmath>

#include "runtime/tween/tween_on.h"

namespace rt {
namespace {

using tween_detail::JumpHeight;
using tween_detail::TweenOn;

// Works for any type with color() and SetColor(); the image, raw image, text and sprite renderer
// fades share it.
template <class O>
std::shared_ptr<Tweener<float>> FadeColor(const Ref<O>& object, float end, float duration) {
  return TweenOn<float>(
      object, end, duration, [](O& o) { return o.color().a; },
      [](O& o, const float& alpha) {
        // The colour is read now rather than captured at the start, so red, green and blue set by
        // other code during the fade survive.
        rt::Color c = o.color();
        c.a = alpha;
        o.SetColor(c);
      });
}

}  // namespace

std::shared_ptr<Tweener<Vector2>> GraphicTweens::AnchorPos(const Ref<RectTransform>& rect,
                                                           const Vector2& endValue,
                                                           float duration) {
  // Writes both axes on every call, so it overrides an AnchorPosAxis tween running on the same
  // rectangle.
  return TweenOn<Vector2>(
      rect, endValue, duration, [](RectTransform& r) { return r.anchoredPosition(); },
      [](RectTransform& r, const Vector2& v) { r.SetAnchoredPosition(v); });
}

std::shared_ptr<Tweener<float>> GraphicTweens::AnchorPosAxis(const Ref<RectTransform>& rect,
                                                             int axis, float endValue,
                                                             float duration) {
  // Keeps the index inside a Vector2: an axis below 0 means x and one above 1 means y. The lambdas
  // copy i because they outlive this call.
  const int i = std::clamp(axis, 0, 1);
  return TweenOn<float>(
      rect, endValue, duration, [i](RectTransform& r) { return r.anchoredPosition()[i]; },
      [i](RectTransform& r, const float& v) {
        // Only component i is replaced, so an x tween and a y tween can run on one rectangle
        // together.
        Vector2 at = r.anchoredPosition();
        at[i] = v;
        r.SetAnchoredPosition(at);
      });
}

std::shared_ptr<Tweener<Vector2>> GraphicTweens::SizeDelta(const Ref<RectTransform>& rect,
                                                           const Vector2& endValue,
                                                           float duration) {
  return TweenOn<Vector2>(
      rect, endValue, duration, [](RectTransform& r) { return r.sizeDelta(); },
      [](RectTransform& r, const Vector2& v) { r.SetSizeDelta(v); });
}

std::shared_ptr<Tween> GraphicTweens::JumpAnchorPos(const Ref<RectTransform>& rect,
                                                    const Vector2& endValue, float jumpPower,
                                                    int numJumps, float duration) {
  // Zero or a negative count becomes one hop, so JumpHeight is never given a count below 1.
  const int jumps = std::max(numJumps, 1);
  Ref<RectTransform> weak = rect.Weak();
  // Shared between the two lambdas: the getter stores the start position and the setter reads it
  // on every step.
  auto start = std::make_shared<Vector2>();
  // The tweened value is a progress from 0 to 1, not a position, because the height of a hop
  // depends on how far along the move is.
  auto tween = Tweens::To<float>(
      [weak, start] {
        // Read when the tween starts, not when it is built, so a delayed jump leaves from where
        // the rectangle is by then.
        if (weak) *start = weak->anchoredPosition();
        return 0.0f;
      },
      [weak, start, endValue, jumpPower, jumps](const float& progress) {
        RectTransform* r = weak.get();
        if (!r) return;
        // Unclamped, so an overshooting ease carries the rectangle past endValue: a progress of
        // 1.1 lands 10% beyond it.
        Vector2 at = Vector2::LerpUnclamped(*start, endValue, progress);
        at.y += JumpHeight(progress, jumpPower, jumps);
        r->SetAnchoredPosition(at);
      },
      1.0f, duration);
  // Tweens::To receives only lambdas and can't know the object, so the target is set here.
  tween->SetTarget(rect);
  return tween;
}

std::shared_ptr<Tweener<rt::Color>> GraphicTweens::ColorTo(const Ref<Image>& image,
                                                         const rt::Color& endValue,
                                                         float duration) {
  // Writes all four channels. A Fade on the same image at the same time competes for the alpha,
  // and the later write wins.
  return TweenOn<rt::Color>(
      image, endValue, duration, [](Image& i) { return i.color(); },
      [](Image& i, const rt::Color& c) { i.SetColor(c); });
}

std::shared_ptr<Tweener<float>> GraphicTweens::Fade(const Ref<Image>& image, float endValue,
                                                    float duration) {
  return FadeColor(image, endValue, duration);
}

std::shared_ptr<Tweener<float>> GraphicTweens::Fade(const Ref<RawImage>& image, float endValue,
                                                    float duration) {
  return FadeColor(image, endValue, duration);
}

std::shared_ptr<Tweener<float>> GraphicTweens::Fade(const Ref<Text>& text, float endValue,
                                                    float duration) {
  return FadeColor(text, endValue, duration);
}

std::shared_ptr<Tweener<float>> GraphicTweens::FillAmount(const Ref<Image>& image,
                                                          float endValue, float duration) {
  // The amount is not clamped here, so an overshooting ease can hand SetFillAmount a value beyond
  // endValue.
  return TweenOn<float>(
      image, endValue, duration, [](Image& i) { return i.fillAmount(); },
      [](Image& i, const float& v) { i.SetFillAmount(v); });
}

std::shared_ptr<Tweener<float>> GraphicTweens::Fade(const Ref<CanvasGroup>& group,
                                                    float endValue, float duration) {
  // The group's alpha is a plain float, so there is no colour to read back and preserve as in
  // FadeColor.
  return TweenOn<float>(
      group, endValue, duration, [](CanvasGroup& g) { return g.alpha(); },
      [](CanvasGroup& g, const float& alpha) { g.SetAlpha(alpha); });
}

std::shared_ptr<Tweener<rt::Color>> GraphicTweens::ColorTo(const Ref<SpriteRenderer>& sprite,
                                                         const rt::Color& endValue,
                                                         float duration) {
  return TweenOn<rt::Color>(
      sprite, endValue, duration, [](SpriteRenderer& s) { return s.color(); },
      [](SpriteRenderer& s, const rt::Color& c) { s.SetColor(c); });
}

std::shared_ptr<Tweener<float>> GraphicTweens::Fade(const Ref<SpriteRenderer>& sprite,
                                                    float endValue, float duration) {
  return FadeColor(sprite, endValue, duration);
}

std::shared_ptr<Tweener<rt::Color>> GraphicTweens::ColorTo(const Ref<Material>& material,
                                                         const rt::Color& endValue,
                                                         std::string_view property,
                                                         float duration) {
  // Each lambda owns a string copy of the property name, because the characters behind the
  // string_view may be gone by the time the tween runs.
  return TweenOn<rt::Color>(
      material, endValue, duration,
      [name = std::string(property)](Material& m) { return m.GetColor(name); },
      [name = std::string(property)](Material& m, const rt::Color& c) { m.SetColor(name, c); });
}

std::shared_ptr<Tweener<float>> GraphicTweens::Fade(const Ref<Material>& material,
                                                    float endValue, std::string_view property,
                                                    float duration) {
  return TweenOn<float>(
      material, endValue, duration,
      [name = std::string(property)](Material& m) { return m.GetColor(name).a; },
      [name = std::string(property)](Material& m, const float& alpha) {
        // Reads the named colour again on each call, so only its alpha is overwritten.
        rt::Color c = m.GetColor(name);
        c.a = alpha;
        m.SetColor(name, c);
      });
}

std::shared_ptr<Tweener<float>> GraphicTweens::Float(const Ref<Material>& material,
                                                     float endValue, std::string_view property,
                                                     float duration) {
  return TweenOn<float>(
      material, endValue, duration,
      [name = std::string(property)](Material& m) { return m.GetFloat(name); },
      [name = std::string(property)](Material& m, const float& v) { m.SetFloat(name, v); });
}

}  // namespace rt
