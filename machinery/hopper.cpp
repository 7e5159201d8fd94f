/*
 * Copies crates to a fixed spot 1.5 above the chute in an endless routine, which SetUp starts once
 * the template and the spot are stored.
 */
#include "machinery/hopper.hpp"

#include "rules/round_record.hpp"

void hopper::SetUp() {
  crateTemplate = Resources().Template("prefabs/crate");
  const vec3 p = transform().position();
  spawnPosition = {p.x, p.y + 1.5f, 3};
  StartResumable("DropCrates", DropCrates());
}

routine hopper::DropCrates() {
  co_await wait_seconds(Random().FloatBetween(0.0f, 2.0f));
  float interval = 0;
  for (;;) {
    if (!round_record::roundOver) {
      if (scene_object* c = CopyTemplate(crateTemplate, spawnPosition)) c->SetName("crate-wood-weak");
      interval = Random().FloatBetween(2.8f, 4.2f);
    }
    // While the round is over this repeats the last interval without drawing a new one.
    co_await wait_seconds(interval);
  }
}
