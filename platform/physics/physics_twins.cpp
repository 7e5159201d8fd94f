// Contacts between code-moved objects: their twins are tested for overlap here rather than by
// Box2D, which would need a dynamic body for each of them and step it every frame.
#include <algorithm>
#include <cstdio>
#include <tuple>

#include "platform/physics/physics_impl.hpp"

using namespace physics_detail;

namespace {
// A shape overlapping more twins than this at once is content gone wrong (thousands of objects on
// one point): contacts past it are not reported, so such a scene costs time in proportion to its
// size rather than to its square. A floor under a full level of crates stays far below it.
constexpr size_t kMaxTwinContacts = 256;

bool Has(const std::vector<query_piece*>& sorted, query_piece* p) {
  return std::binary_search(sorted.begin(), sorted.end(), p);
}

// Both moved only with one object above them (or one of them) since the last check, and both
// were already in the tree then: they overlap as they did, without a test.
bool RodeTogether(const query_piece& a, const query_piece& b, uint64_t check) {
  const object_record &ra = *a.shape->owner, &rb = *b.shape->owner;
  return !a.fresh && !b.fresh && ra.anchorCheck == check && rb.anchorCheck == check && ra.anchor != 0 &&
         ra.anchor == rb.anchor;
}

bool InCreationOrder(const query_piece* a, const query_piece* b) {
  return std::tie(a->shape->creation, a->shape->order) < std::tie(b->shape->creation, b->shape->order);
}

// Collects the other twins a piece overlaps, telling those whose leaves meet its leaf. Stops
// after kMaxTwinContacts overlaps: `complete` says whether it saw them all.
struct overlap_query {
  const b2DynamicTree* tree;
  query_piece* piece;
  std::vector<query_piece*>* found;
  uint64_t check;
  bool complete = true;
  bool QueryCallback(int32 proxy) {
    auto* other = static_cast<query_piece*>(tree->GetUserData(proxy));
    if (!other->twin || other->shape->owner == piece->shape->owner) return true;
    other->lonely = piece->lonely = false;
    if (RodeTogether(*piece, *other, check)
            ? Has(piece->touching, other)
            : b2TestOverlap(piece->geometry, 0, other->geometry, 0, *piece->pose, *other->pose))
      found->push_back(other);
    if (found->size() < kMaxTwinContacts) return true;
    complete = false;
    return false;
  }
};
}  // namespace

void physics_world::impl::CheckTwins() {
  std::vector<query_piece*> found, gone;
  for (object_record* r : twinCheck.items) {
    if (!r || r->simulated || !r->bodiesActive) continue;
    for (auto& s : r->shapes)
      for (auto& q : s->queried) {
        if (q->proxy < 0 || (q->lonely && !q->leafMoved)) continue;
        found.clear();
        q->lonely = true;
        q->leafMoved = false;
        overlap_query query{&queryTree, q.get(), &found, twinCheckCount};
        queryTree.Query(&query, queryTree.GetFatAABB(q->proxy));
        std::sort(found.begin(), found.end());
        // Ends first (what it no longer overlaps), then begins. A query cut short did not see
        // everything it overlaps, so it ends nothing.
        gone.clear();
        if (query.complete)
          std::set_difference(q->touching.begin(), q->touching.end(), found.begin(), found.end(),
                              std::back_inserter(gone));
        std::erase_if(found, [&](query_piece* other) { return Has(q->touching, other); });
        // The lists are sorted by address for finding; contacts are told in creation order, so a
        // run plays the same whatever the heap's layout.
        std::sort(gone.begin(), gone.end(), InCreationOrder);
        std::sort(found.begin(), found.end(), InCreationOrder);
        for (query_piece* other : gone) Untouch(*q, *other);
        for (query_piece* other : found) Touch(*q, *other);
      }
  }
  // Pieces met only as neighbours are known now too: what they overlap was settled by a test.
  for (object_record* r : twinCheck.items)
    if (r)
      for (auto& s : r->shapes)
        for (auto& q : s->queried) q->fresh = false;
  twinCheck.Clear();
  ++twinCheckCount;
}

// Both lists stay sorted, so finding a pair costs the log of a piece's contacts, not their count.
void physics_world::impl::Touch(query_piece& a, query_piece& b) {
  if (a.touching.size() >= kMaxTwinContacts || b.touching.size() >= kMaxTwinContacts) {
    if (!warnedCrowdedTwins) {
      warnedCrowdedTwins = true;
      std::fprintf(stderr, "physics: more than %zu shapes overlap one shape; their further contacts are not reported\n",
                   kMaxTwinContacts);
    }
    return;
  }
  a.touching.insert(std::lower_bound(a.touching.begin(), a.touching.end(), &b), &b);
  b.touching.insert(std::lower_bound(b.touching.begin(), b.touching.end(), &a), &a);
  Began(a.shape->owner, b.shape->owner);
}

void physics_world::impl::Untouch(query_piece& a, query_piece& b) {
  for (auto [from, gone] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
    auto it = std::lower_bound(from->touching.begin(), from->touching.end(), gone);
    if (it != from->touching.end() && *it == gone) from->touching.erase(it);
  }
  Ended(a.shape->owner, b.shape->owner);
}

void physics_world::impl::UntouchAll(query_piece& p) {
  std::vector<query_piece*> all = p.touching;
  std::sort(all.begin(), all.end(), InCreationOrder);
  for (query_piece* other : all) Untouch(p, *other);
}
