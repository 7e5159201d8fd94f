/*
 * Looks up and builds components by registered name, puts class-wide fields back to saved values,
 * and checks that a class's member lists cover its bytes. Add fills the entries, taking the
 * snapshots on a name's first registration; the restore calls then just run those closures, so
 * they can be repeated. The layout check keeps no state in the registry.
 */
#include "platform/core/registry.hpp"

#include <algorithm>

namespace {
// Keeps a closure per visited field that writes its value of now back.
class snapshot_visitor : public field_visitor {
 public:
  std::vector<std::function<void()>> restores;
  void Visit(const char*, field_ref ref) override { restores.push_back(ref.Snapshot()); }
};
}  // namespace

std::vector<std::function<void()>> component_registry::SnapshotClassFields(
    const std::function<void(field_visitor&)>& visit) {
  snapshot_visitor v;
  visit(v);
  // The move is needed because restores is a member of v, not a local, and would otherwise be
  // copied.
  return std::move(v.restores);
}

void component_registry::RestoreSceneFields() const {
  for (const auto& [name, e] : entries_)
    for (const auto& restore : e.restoreSceneFields) restore();
}

void component_registry::RestoreAllClassFields() const {
  for (const auto& [name, e] : entries_)
    for (const auto& restore : e.restoreClassFields) restore();
}

void component_registry::RestoreClassFields(const std::string& name) const {
  if (const entry* e = Get(name))
    for (const auto& restore : e->restoreClassFields) restore();
}

component_registry& component_registry::instance() {
  static component_registry r;
  return r;
}

std::unique_ptr<component> component_registry::Make(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : it->second.make();
}

// Null for an unknown name. The pointer stays good as other names are added, since map nodes do
// not move, but adding the same name again overwrites the entry behind it.
const component_registry::entry* component_registry::Get(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> component_registry::CheckLayout(const std::string& cls, std::vector<layout_span> members,
                                                         std::size_t begin, std::size_t end, const unsigned char* fillA,
                                                         const unsigned char* fillB) {
  std::vector<std::string> out;
  std::sort(members.begin(), members.end(),
            [](const layout_span& a, const layout_span& b) { return a.offset < b.offset; });
  auto report = [&](std::size_t from, std::size_t to, const std::string& after) {
    out.push_back(cls + ": bytes " + std::to_string(from) + ".." + std::to_string(to) + " (after " + after +
                  ") belong to a member that is neither a field nor a named exception");
  };
  // A stretch no listed member covers may only be padding: bytes the constructor left alone
  // (they still differ between the two fills), no longer than the next member's alignment asks.
  auto gap = [&](std::size_t from, std::size_t to, std::size_t nextAlign, const std::string& after) {
    if (to <= from) return;
    // Rounds up to the next member's alignment: from 20 with alignment 8 gives 24, so a member at
    // 24 leaves plausible padding, while one at 32 leaves too much.
    const std::size_t aligned = nextAlign ? (from + nextAlign - 1) / nextAlign * nextAlign : from;
    bool written = false;
    // One byte that reads alike over both fills is enough to count the stretch as written.
    for (std::size_t i = from; i < to; ++i) written = written || fillA[i] == fillB[i];
    if (written || to > aligned) report(from, to, after);
  };
  std::size_t cursor = begin;
  std::string last = "the engine's base";
  for (const layout_span& m : members) {
    if (m.offset < begin) continue;  // a base-class member listed by the class (not ours to check)
    if (m.offset > cursor) gap(cursor, m.offset, m.align, last);
    // The max keeps a span lying inside an earlier one from pulling the cursor back.
    cursor = std::max(cursor, m.offset + m.size);
    last = m.name;
  }
  // Alignment 1 allows no padding, so any bytes left before end are reported, written or not.
  gap(cursor, end, 1, last);
  return out;
}
