#pragma once

#include <memory>
#include <string>

#include "runtime/core/object.h"
#include "runtime/text/font_face.h"

namespace rt {

// A font file as the application ships it (TrueType or OpenType bytes); texts measure and lay
// out their characters with its face.
class Font final : public Object {
 public:
  Font(std::string name, std::string bytes) : Object(std::move(name)), bytes_(std::move(bytes)) {}

  const std::string& bytes() const { return bytes_; }
  // The face read from the bytes on first use; none when they are not a readable font.
  FontFace* face() const {
    if (!face_read_) {
      face_ = FontFace::Load(bytes_);
      face_read_ = true;
    }
    return face_.get();
  }

 private:
  std::string bytes_;
  mutable std::unique_ptr<FontFace> face_;
  mutable bool face_read_ = false;
};

}  // namespace rt
