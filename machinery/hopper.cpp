#include "machinery/hopper.hpp"

#include "rules/round_record.hpp"

void hopper::Start() {
  crateTemplate = Resources().Template("prefabs/crate");
  const vec3 p = transform().position();
  spawnPosition = {p.x, p.y + 1.5f, 3};
  StartRoutine("DropCrates", DropCrates());
}

routine hopper::DropCrates() {
  co_await wait_seconds(Random().Range(0.0f, 2.0f));
  float interval = 0;
  for (;;) {
    if (!round_record::roundOver) {
      if (scene_object* c = Instantiate(crateTemplate, spawnPosition)) c->SetName("crate-wood-weak");
      interval = Random().Range(2.8f, 4.2f);
    }
    co_await wait_seconds(interval);
  }
}
