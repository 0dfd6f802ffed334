/*
 * Start looks up both components once; Sync then reads the graphic's colour afresh on each call.
 */
#include "ui/graphic_fader.h"

#include "runtime/core/scene_object.h"

void GraphicFader::Start() {
  sync_with_ = gameObject()->GetComponent<rt::Graphic>();
  canvas_group_ = gameObject()->GetOrAddComponent<rt::CanvasGroup>();
  Sync();
}

void GraphicFader::Sync() {
  if (canvas_group_) canvas_group_->SetAlpha(sync_with_ ? sync_with_->color().a : 1.0f);
}
