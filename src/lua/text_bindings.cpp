/*
 * Exposes text measuring, text layout settings, speech bubbles and progress bars to scripts. Each
 * group has its own registration function, and OpenTextBindings runs them all on one Lua state.
 * Methods and properties go through the C++ functions, while fields are bound straight to public
 * data members.
 */
#include <optional>
#include <string>

#include "lua/bindings.h"
#include "runtime/lua/class_binder.h"
#include "runtime/ui/ui_components.h"
#include "ui/bubble_text.h"
#include "ui/game_util.h"
#include "ui/progress_bar_text_setter.h"
#include "ui/progress_handler.h"

namespace Tessary {
namespace {

using rt::lua::Class;

// "Quillory.GameUtil" also gets members from the skeleton and tween bindings; this call
// contributes just the two text measures.
void RegisterTextMeasures(lua_State* L) {
  Class<Quillory::GameUtil>("Quillory.GameUtil")
      .Static("FitTextContentSize", &Quillory::GameUtil::FitTextContentSize)
      .Static("GetLocalizationCharCount", &Quillory::GameUtil::GetLocalizationCharCount)
      .Register(L);
}

// The text settings and sizes of the layout runtime, beside those the UI runtime registers.
void RegisterTextLayout(lua_State* L) {
  using T = rt::Text;
  // The preferred sizes are results of the layout and have no setter; alignment and the two
  // overflow modes can be read and written.
  Class<T>("Text")
      .Property("alignment", &T::alignment, &T::SetAlignment)
      .Property("horizontalOverflow", &T::horizontalOverflow, &T::SetHorizontalOverflow)
      .Property("verticalOverflow", &T::verticalOverflow, &T::SetVerticalOverflow)
      .Property("preferredWidth", &T::preferredWidth)
      .Property("preferredHeight", &T::preferredHeight)
      .Register(L);
}

void RegisterBubbleText(lua_State* L) {
  using B = Quillory::BubbleText;
  // Scripts must use the field names exactly as bound, including "arrowTrnas", which matches the
  // C++ member. Changing the string breaks every script that uses it.
  Class<B>("Quillory.BubbleText")
      .Base<rt::Behaviour>()
      .Method("EnableDotsMode", &B::EnableDotsMode)
      .Method("SetRenderTarget", &B::SetRenderTarget)
      .Method("ShowText", &B::ShowText)
      .Method("Hide", &B::Hide)
      .Field("itemTrans", &B::itemTrans)
      .Field("textTrans", &B::textTrans)
      .Field("arrowTrnas", &B::arrowTrnas)
      .Field("dotsImage", &B::dotsImage)
      .Field("talkMsgLocator", &B::talkMsgLocator)
      .Register(L);
}

void RegisterProgressBars(lua_State* L) {
  using S = Quillory::ProgressBarTextSetter;
  Class<S>("Quillory.ProgressBarTextSetter")
      .Base<rt::Behaviour>()
      .Method("SetTextStyle", &S::SetTextStyle)
      .Field("notCompleteColor", &S::notCompleteColor)
      .Field("completeColor", &S::completeColor)
      .Register(L);
  using H = Quillory::ProgressHandler;
  // The duration is a field of the handler and not an argument bound separately, so scripts set it
  // on the object.
  Class<H>("Quillory.ProgressHandler")
      .Base<rt::Behaviour>()
      .Method("SetToPercent", &H::SetToPercent)
      .Method("AnimateToPercent", &H::AnimateToPercent)
      .Field("duration", &H::duration)
      .Register(L);
}

}  // namespace

void OpenTextBindings(lua_State* L) {
  RegisterTextMeasures(L);
  RegisterTextLayout(L);
  RegisterBubbleText(L);
  RegisterProgressBars(L);
}

}  // namespace Tessary
