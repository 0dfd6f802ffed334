/*
 * Keeps the size in two file-local integers, which SetSize clamps at zero and the getters read
 * back.
 */
#include "runtime/core/screen.h"

#include <algorithm>

namespace rt {
namespace {

int g_width = 1280;
int g_height = 720;

}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::SetSize(int width, int height) {
  g_width = std::max(width, 0);
  g_height = std::max(height, 0);
}

}  // namespace rt
