/*
 * Checks that the debris pieces cut from a unit square centred on the origin fill it without gaps
 * or overlaps, and that each carries the matching part of the texture. The summed area alone could
 * hide a gap behind an equal overlap, so a grid of points is also counted through PiecesCovering
 * and InTriangle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "state/debris_meshes.hpp"

namespace {

// The three cross products share a sign when the point is inside, whichever way round the triangle
// is wound. A zero counts for neither sign, so a point on an edge is inside.
bool InTriangle(vec2 p, vec2 a, vec2 b, vec2 c) {
  auto side = [](vec2 p, vec2 a, vec2 b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
  const float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
  const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

int PiecesCovering(const std::vector<debris_mesh>& pieces, vec2 p) {
  int n = 0;
  for (const debris_mesh& m : pieces) {
    bool inside = false;
    // The search stops at the first hit, so a point on an edge shared by two triangles of one
    // piece still counts that piece once.
    for (size_t i = 0; i + 2 < m.triangles.size() && !inside; i += 3)
      inside = InTriangle(p, m.vertices[static_cast<size_t>(m.triangles[i])],
                          m.vertices[static_cast<size_t>(m.triangles[i + 1])],
                          m.vertices[static_cast<size_t>(m.triangles[i + 2])]);
    n += inside;
  }
  return n;
}

TEST(DebrisMeshesTest, SevenPiecesTileTheUnitSquare) {
  const std::vector<debris_mesh> pieces = BuildDebrisMeshes();
  ASSERT_EQ(pieces.size(), 7u);
  EXPECT_EQ(DebrisLaunchDirections().size(), 7u);
  float total = 0;
  for (const debris_mesh& m : pieces) total += MeshArea(m);
  EXPECT_NEAR(total, 1.0f, 1e-5f);
  // Every point of the square (off the cut lines) lies in exactly one piece.
  for (int i = 0; i < 97; ++i)
    for (int j = 0; j < 97; ++j) {
      // The uneven offsets keep the samples off the cut lines, where two pieces would both count.
      // In x they run from about -0.4968 to 0.4929, inside the square.
      const vec2 p{-0.5f + (i + 0.3137f) / 97.0f, -0.5f + (j + 0.7071f) / 97.0f};
      ASSERT_EQ(PiecesCovering(pieces, p), 1) << p.x << ", " << p.y;
    }
}

TEST(DebrisMeshesTest, EachPieceShowsItsOwnPartOfTheTexture) {
  for (const debris_mesh& m : BuildDebrisMeshes()) {
    ASSERT_EQ(m.uv.size(), m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      EXPECT_FLOAT_EQ(m.uv[i].x, m.vertices[i].x + 0.5f);
      EXPECT_FLOAT_EQ(m.uv[i].y, m.vertices[i].y + 0.5f);
      EXPECT_TRUE(m.bounds.Contains(m.vertices[i]));
    }
    for (int t : m.triangles) EXPECT_LT(static_cast<size_t>(t), m.vertices.size());
  }
}

}  // namespace
