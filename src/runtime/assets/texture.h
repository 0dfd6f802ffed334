#pragma once

#include <string>

#include "runtime/core/object.h"

namespace rt {

// Base of the textures: an image of width × height pixels.
class Texture : public Object {
 public:
  int width() const { return width_; }
  int height() const { return height_; }

 protected:
  Texture(std::string name, int width, int height)
      : Object(std::move(name)), width_(width), height_(height) {}
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  int width_;
  int height_;
};

}  // namespace rt
