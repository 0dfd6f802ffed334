/*
 * Keeps the current colour and the collected lines in one static object that the methods share.
 */
#include "runtime/render/gizmos.h"

namespace rt {
namespace {

struct Sink {
  Color color = Color::white();
  std::vector<GizmoLine> lines;
};

Sink& TheSink() {
  static Sink sink;
  return sink;
}

}  // namespace

Color Gizmos::color() { return TheSink().color; }

void Gizmos::SetColor(const Color& color) { TheSink().color = color; }

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
  // The colour is copied into the line, so a later SetColor leaves lines already drawn unchanged.
  TheSink().lines.push_back({from, to, TheSink().color});
}

const std::vector<GizmoLine>& Gizmos::lines() { return TheSink().lines; }

void Gizmos::Clear() { TheSink().lines.clear(); }

}  // namespace rt
