/*
 * Checks the two box types: a 2D rectangle stored as a corner and a size, and a 3D box stored as a
 * center and half sizes. The setter tests run as chains in which each step starts from the
 * previous result, so reordering them changes the expected values. The two types treat borders
 * differently: a rectangle excludes its max edges and does not overlap one it merely touches,
 * while a 3D box includes its faces. Rectangles may also have negative sizes, which queries honour
 * only on request.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "runtime/math/bounds.h"
#include "runtime/math/rect.h"
#include "runtime/math/vector2.h"
#include "runtime/math/vector3.h"

namespace {

using rt::Bounds;
using rt::Rect;
using rt::Vector2;
using rt::Vector3;

static_assert(std::is_trivially_copyable_v<Rect>);
static_assert(std::is_trivially_copyable_v<Bounds>);
// Evaluated at compile time: corners (1, 2) and (4, 6) give a size of 3 by 4.
static_assert(Rect::MinMaxRect(1, 2, 4, 6) == Rect(1, 2, 3, 4));

TEST(RectTest, EdgesAndCenter) {
  Rect r = Rect::MinMaxRect(1, 2, 4, 6);
  EXPECT_FLOAT_EQ(r.xMax(), 4);
  EXPECT_FLOAT_EQ(r.yMax(), 6);
  EXPECT_EQ(r.center(), Vector2(2.5f, 4));
  EXPECT_EQ(r.size(), Vector2(3, 4));
  EXPECT_EQ(r.min(), Vector2(1, 2));
  EXPECT_EQ(r.max(), Vector2(4, 6));

  // Moving a min edge keeps the max edge where it was.
  r.SetXMin(0);
  // The left edge moves from 1 to 0 while the right stays at 4, so the width grows from 3 to 4.
  EXPECT_EQ(r, Rect(0, 2, 4, 4));
  r.SetYMax(3);
  EXPECT_EQ(r, Rect(0, 2, 4, 1));
  // The max corner stays at (4, 3), so the size becomes 4 + 1 = 5 by 3 + 1 = 4.
  r.SetMin(Vector2(-1, -1));
  EXPECT_EQ(r, Rect(-1, -1, 5, 4));
  r.SetMax(Vector2(1, 1));
  EXPECT_EQ(r, Rect(-1, -1, 2, 2));
  // Moving the center keeps the size.
  r.SetCenter(Vector2(10, 10));
  EXPECT_EQ(r, Rect(9, 9, 2, 2));
  r.SetPosition(Vector2(0, 0));
  r.SetSize(Vector2(8, 6));
  EXPECT_EQ(r, Rect(0, 0, 8, 6));
  // Pulling the min edge past the max edge inverts the rectangle.
  r.SetXMin(10);
  // The right edge stays at 8 with x now 10, so the width is 8 - 10 = -2 and xMax is less than x.
  EXPECT_FLOAT_EQ(r.width, -2);
  EXPECT_FLOAT_EQ(r.xMax(), 8);

  EXPECT_EQ(Rect(1, 2, 3, 4).ToString(), "(x:1.00, y:2.00, width:3.00, height:4.00)");
  EXPECT_NE(Rect(0, 0, 1, 1), Rect(0, 0, 1, 1.0000001f));  // exact comparison
}

TEST(RectTest, ContainsIncludesMinEdgesOnly) {
  Rect r(0, 0, 10, 5);
  struct Case {
    Vector2 point;
    bool inside;
  };
  for (const Case& c :
       {Case{{0, 0}, true}, Case{{5, 2.5f}, true}, Case{{10, 2}, false}, Case{{2, 5}, false},
        Case{{9.999f, 4.999f}, true}, Case{{-0.001f, 1}, false}}) {
    EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.ToString();
  }
  // Only x and y are tested; the z of 100 is ignored.
  EXPECT_TRUE(r.Contains(Vector3(1, 1, 100)));

  // A negative width contains nothing unless inverted rectangles are allowed.
  Rect inverted(10, 0, -10, 5);
  EXPECT_FALSE(inverted.Contains(Vector2(5, 2)));
  EXPECT_TRUE(inverted.Contains(Vector2(5, 2), true));
  EXPECT_TRUE(inverted.Contains(Vector2(0, 0), true));
  // Allowing inversion swaps the edges, so the rectangle covers 0 to 10. The lower edge at 0 is
  // then inside and x = 10, although it is the stored corner, is not.
  EXPECT_FALSE(inverted.Contains(Vector2(10, 0), true));
}

TEST(RectTest, Overlaps) {
  Rect a(0, 0, 10, 10);
  struct Case {
    Rect other;
    bool overlaps;
  };
  for (const Case& c : {
           Case{{10, 0, 10, 10}, false},                             // touching on the right
           Case{{0, -10, 10, 10}, false},                            // touching below
           Case{{10, 10, 5, 5}, false},                              // touching at a corner
           Case{{9.9f, 0, 10, 10}, true}, Case{{2, 2, 1, 1}, true},  // inside
           Case{{-5, -5, 20, 20}, true},                             // around
           Case{{20, 20, 1, 1}, false}, Case{{0, 0, 0, 0}, false},   // empty at the corner
       }) {
    EXPECT_EQ(a.Overlaps(c.other), c.overlaps) << c.other.ToString();
    // Overlap has to be symmetric, so each pair is tried both ways round.
    EXPECT_EQ(c.other.Overlaps(a), c.overlaps) << c.other.ToString();
  }
  Rect inverted(15, 5, -10, 3);  // covers x 5..15, y 5..8
  EXPECT_FALSE(a.Overlaps(inverted));
  // Read as 5 to 15 by 5 to 8, it shares x 5 to 10 with the first rectangle.
  EXPECT_TRUE(a.Overlaps(inverted, true));
  EXPECT_FALSE(Rect(20, 0, -5, 5).Overlaps(a, true));  // covers 15..20
}

TEST(BoundsTest, CornersAndSetters) {
  // The second argument is the full size, but the box stores half of it as extents.
  Bounds b(Vector3(1, 2, 3), Vector3(2, 4, 6));
  EXPECT_EQ(b.extents, Vector3(1, 2, 3));
  EXPECT_EQ(b.size(), Vector3(2, 4, 6));
  EXPECT_EQ(b.min(), Vector3(0, 0, 0));
  EXPECT_EQ(b.max(), Vector3(2, 4, 6));

  b.SetMinMax(Vector3(-1, -1, -1), Vector3(3, 1, 1));
  EXPECT_EQ(b.center, Vector3(1, 0, 0));
  EXPECT_EQ(b.extents, Vector3(2, 1, 1));
  // Min stays at -1, so x spans -1 to 5 and the center moves to 2: unlike SetSize, moving one
  // corner shifts the center.
  b.SetMax(Vector3(5, 1, 1));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(b.center, Vector3(2, 0, 0));
  b.SetMin(Vector3(1, 1, 1));
  EXPECT_EQ(b.max(), Vector3(5, 1, 1));
  // Min and max now coincide in y and z, leaving a box without thickness there, which is still
  // valid.
  EXPECT_EQ(b.size(), Vector3(4, 0, 0));
  b.SetSize(Vector3(2, 2, 2));
  EXPECT_EQ(b, Bounds(Vector3(3, 1, 1), Vector3(2, 2, 2)));
  EXPECT_EQ(Bounds(Vector3::zero(), Vector3::one()).ToString(),
            "Center: (0.00, 0.00, 0.00), Extents: (0.50, 0.50, 0.50)");
}

TEST(BoundsTest, EncapsulateAndExpand) {
  Bounds b(Vector3::zero(), Vector3(2, 2, 2));
  b.Encapsulate(Vector3(3, 0, 0));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(b.max(), Vector3(3, 1, 1));
  b.Encapsulate(Vector3(0, 0, 0));  // inside: no change
  EXPECT_EQ(b.max(), Vector3(3, 1, 1));
  // The added box spans 4.5 to 5.5 in y and lies within the current x and z, so only the top
  // rises.
  b.Encapsulate(Bounds(Vector3(0, 5, 0), Vector3(1, 1, 1)));
  EXPECT_EQ(b.max(), Vector3(3, 5.5f, 1));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));

  // An empty box at a point grows from that point.
  Bounds point(Vector3(2, 2, 2), Vector3::zero());
  point.Encapsulate(Vector3(4, 0, 2));
  EXPECT_EQ(point.min(), Vector3(2, 0, 2));
  EXPECT_EQ(point.max(), Vector3(4, 2, 2));

  Bounds e(Vector3::zero(), Vector3(2, 2, 2));
  // The amount is added to the whole size, so each face moves out by half of it, here 1.
  e.Expand(2);
  EXPECT_EQ(e.size(), Vector3(4, 4, 4));
  // A negative amount shrinks that axis: 4 - 2 = 2 in z.
  e.Expand(Vector3(2, 0, -2));
  EXPECT_EQ(e.size(), Vector3(6, 4, 2));
}

TEST(BoundsTest, ContainsAndIntersectsIncludeFaces) {
  Bounds b(Vector3::zero(), Vector3(2, 2, 2));
  EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));
  EXPECT_TRUE(b.Contains(Vector3(0, -1, 0.5f)));
  EXPECT_FALSE(b.Contains(Vector3(1.001f, 0, 0)));

  struct Case {
    Bounds other;
    bool intersects;
  };
  // The box spans -1 to 1. Another of size 2 centered at x = 2 starts at 1 and touches; at 2.01 it
  // starts at 1.01 and misses. A gap on one axis is enough, as the last case shows in z.
  for (const Case& c : {
           Case{Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2)), true},  // touching faces
           Case{Bounds(Vector3(2, 2, 2), Vector3(2, 2, 2)), true},  // touching corners
           Case{Bounds(Vector3(2.01f, 0, 0), Vector3(2, 2, 2)), false},
           Case{Bounds(Vector3(0, 0, 0), Vector3(0.1f, 0.1f, 0.1f)), true},
           Case{Bounds(Vector3(0, 0, 5), Vector3(20, 20, 2)), false},
       }) {
    EXPECT_EQ(b.Intersects(c.other), c.intersects) << c.other.ToString();
    EXPECT_EQ(c.other.Intersects(b), c.intersects) << c.other.ToString();
  }
}

TEST(BoundsTest, IntersectRay) {
  Bounds b(Vector3::zero(), Vector3(2, 2, 2));
  struct Case {
    Vector3 origin, direction;
    bool hit;
    float distance;
  };
  // Distance runs along the normalized direction to the entry face: from x = -5 to -1 is 4, and
  // the diagonal from (-3, -3) to (-1, -1) is 2 * sqrt(2).
  for (const Case& c : {
           Case{{-5, 0, 0}, {1, 0, 0}, true, 4},
           Case{{-5, 0, 0}, {7, 0, 0}, true, 4},    // direction length does not matter
           Case{{-5, 0, 0}, {-1, 0, 0}, false, 0},  // pointing away
           Case{{-5, 2, 0}, {1, 0, 0}, false, 0},   // parallel, beside the box
           Case{{-5, 1, 0}, {1, 0, 0}, true, 4},    // grazing the top face
           Case{{0, 0, 0}, {0, 0, 1}, true, -1},    // from inside: entry is behind
           Case{{-3, -3, 0}, {1, 1, 0}, true, 2.8284271f},
           Case{{-3, 0, 0}, {1, 2, 0}, false, 0},  // passes above
           Case{{0, 10, 0}, {0, -1, 0}, true, 9},
           Case{{0, 0, 0}, {0, 0, 0}, false, 0},  // no direction
       }) {
    float distance = 12345;
    bool hit = b.IntersectRay(c.origin, c.direction, distance);
    EXPECT_EQ(hit, c.hit) << c.origin.ToString() << " " << c.direction.ToString();
    // The distance is compared only on a hit, so the tests leave its value after a miss open.
    if (c.hit) {
      EXPECT_NEAR(distance, c.distance, 1e-5f) << c.origin.ToString();
    }
    EXPECT_EQ(b.IntersectRay(c.origin, c.direction), c.hit);
  }
}

TEST(BoundsTest, ClosestPointAndDistance) {
  Bounds b(Vector3::zero(), Vector3(2, 2, 2));
  // Each axis is clamped on its own: 5 to 1, 0.5 unchanged, -7 to -1. A point inside is its own
  // closest point.
  EXPECT_EQ(b.ClosestPoint(Vector3(5, 0.5f, -7)), Vector3(1, 0.5f, -1));
  EXPECT_EQ(b.ClosestPoint(Vector3(0.2f, -0.3f, 0.9f)), Vector3(0.2f, -0.3f, 0.9f));
  // The point is 2 beyond the box in x and in y and level with the face in z: 4 + 4 + 0 = 8.
  EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(3, 3, 1)), 8);
  EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(0.5f, 0, 0)), 0);
  EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(0, -4, 0)), 9);
}

}  // namespace
