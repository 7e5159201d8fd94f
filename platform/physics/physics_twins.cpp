// Contacts between code-moved objects: their twins are tested for overlap here rather than by
// Box2D, which would need a dynamic body for each of them and step it every frame.
#include <algorithm>

#include "platform/physics/physics_impl.hpp"

using namespace physics_detail;

namespace {
// Collects the other twins a piece overlaps, telling those whose leaves meet its leaf.
struct overlap_query {
  const b2DynamicTree* tree;
  query_piece* piece;
  std::vector<query_piece*>* found;
  bool QueryCallback(int32 proxy) {
    auto* other = static_cast<query_piece*>(tree->GetUserData(proxy));
    if (!other->twin || other->shape->owner == piece->shape->owner) return true;
    other->lonely = piece->lonely = false;
    if (b2TestOverlap(piece->geometry, 0, other->geometry, 0, *piece->pose, *other->pose)) found->push_back(other);
    return true;
  }
};
}  // namespace

void physics_world::impl::CheckTwins() {
  std::vector<query_piece*> found;
  for (object_record* r : twinCheck.items) {
    if (!r || r->simulated || !r->bodiesActive) continue;
    for (auto& s : r->shapes)
      for (auto& q : s->queried) {
        if (q->proxy < 0 || (q->lonely && !q->leafMoved)) continue;
        found.clear();
        q->lonely = true;
        q->leafMoved = false;
        overlap_query query{&queryTree, q.get(), &found};
        queryTree.Query(&query, queryTree.GetFatAABB(q->proxy));
        // Ends first (what it no longer overlaps), then begins.
        for (size_t i = q->touching.size(); i-- > 0;) {
          query_piece* other = q->touching[i];
          if (std::find(found.begin(), found.end(), other) == found.end()) Untouch(*q, *other);
        }
        for (query_piece* other : found)
          if (std::find(q->touching.begin(), q->touching.end(), other) == q->touching.end()) Touch(*q, *other);
      }
  }
  twinCheck.Clear();
}

void physics_world::impl::Touch(query_piece& a, query_piece& b) {
  a.touching.push_back(&b);
  b.touching.push_back(&a);
  Began(a.shape->owner, b.shape->owner);
}

void physics_world::impl::Untouch(query_piece& a, query_piece& b) {
  std::erase(a.touching, &b);
  std::erase(b.touching, &a);
  Ended(a.shape->owner, b.shape->owner);
}

void physics_world::impl::UntouchAll(query_piece& p) {
  while (!p.touching.empty()) Untouch(p, *p.touching.back());
}
