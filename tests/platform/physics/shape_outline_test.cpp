/*
 * Checks that ConvexPieces turns a path into convex, counter-clockwise polygons of 3 to 8 corners
 * whose areas add up to the path's. The rows cover both windings, repeated points, concave and
 * crossing paths, and paths with nothing usable in them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/shape_outline.hpp"

namespace {
using namespace shape_outline;

// Every corner must turn left, by the cross product of its two edges. A straight corner gives 0
// and fails too, so leftover midpoints are caught.
bool ConvexCcw(const std::vector<vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) <= 0) return false;
  }
  return true;
}

std::vector<vec2> Circle(int n, float r) {
  std::vector<vec2> p;
  for (int i = 0; i < n; ++i) p.push_back({r * std::cos(6.2831853f * i / n), r * std::sin(6.2831853f * i / n)});
  return p;
}

TEST(ShapeOutlineTest, PathsBecomeConvexPiecesBox2DAccepts) {
  struct outline_case {
    const char* what;
    std::vector<vec2> path;
    size_t pieces;  // 0: nothing to collide with
    float area;
  };
  const float nan = std::nanf("");
  const outline_case cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
      {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
      {"square with repeats and a midpoint", {{0, 0}, {0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1, 1},
      {"twelve corners", Circle(12, 1), 2, 3},
      {"an L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4, 3},
      {"debris piece", {{0, 0.5f}, {0.35f, 0.2f}, {0.2f, -0.1f}, {0.1f, -0.3f}, {-0.1f, 0.2f}}, 1, 0},
      {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 1, 1},
      {"a line", {{0, 0}, {1, 0}, {2, 0}}, 0, 0},
      {"two points", {{0, 0}, {1, 1}}, 0, 0},
      {"a speck", {{0, 0}, {0.001f, 0}, {0, 0.001f}}, 0, 0},
      {"not a number", {{0, 0}, {1, 0}, {nan, 1}}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto pieces = ConvexPieces(c.path);
    // A count above 1 only means "at least two", so the L's 4 does not pin how it is cut.
    if (c.pieces == 1) {
      EXPECT_EQ(pieces.size(), 1u);
    } else if (c.pieces == 0) {
      EXPECT_TRUE(pieces.empty());
    } else {
      EXPECT_GE(pieces.size(), 2u);
    }
    float area = 0;
    for (auto& p : pieces) {
      EXPECT_GE(p.size(), 3u);
      EXPECT_LE(p.size(), 8u);
      EXPECT_TRUE(ConvexCcw(p));
      area += SignedArea(p);
    }
    // Pieces cover the path exactly (a crossing path falls back to its hull).
    float expected = c.area > 0 || c.pieces == 0 ? c.area : std::fabs(SignedArea(Clean(c.path)));
    EXPECT_NEAR(area, expected, 1e-4);
  }
}
}  // namespace
