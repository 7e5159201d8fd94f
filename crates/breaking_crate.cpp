#include "crates/breaking_crate.hpp"

#include "platform/draw/mesh_view.hpp"
#include "platform/physics/physics_components.hpp"
#include "rules/round_record.hpp"
#include "state/game_fix.hpp"
#include "state/surfaces.hpp"
#include "state/blasts.hpp"

void breaking_crate::Start() {
  meshRenderer = object().GetComponent<mesh_view>();
  rigidBody = object().GetComponent<physics_body>();
  polyCollider = object().GetComponent<polygon_shape>();
  // The body takes the shape of the piece it shows.
  if (mesh_view* mesh = meshRenderer.get(); mesh && polyCollider) polyCollider->SetPath(mesh->vertices);
  if (rigidBody) prevVelocity = rigidBody->velocity;
}

void breaking_crate::Update() {
  const float dt = game_fix::myDeltaTime;
  time += dt;
  physics_body* body = rigidBody.get();
  if (body) prevVelocity = body->velocity;
  if (mesh_view* mesh = meshRenderer.get(); mesh && mesh->material) mesh->material->tint = {1, 1, 1, 1 - time};
  // Sixty steps of 1/60 add up to a hair under 1 in floats: without the slack a piece would live
  // a frame past its second.
  if (time >= kLifetime - 1e-4f) {
    Destroy(object());
    return;
  }
  if (!body) return;
  PushAwayFromExplosions(object(), *body);
  if (hitRoad) transform().MoveBy({-round_record::vehicleSpeed * dt, 0, 0});
  if (inWater) {
    if (body->velocity.x > -0.5f * round_record::vehicleSpeed) body->velocity.x -= 1;
    body->velocity.y = (body->velocity.y + 4) * 0.95f - 4;
  }
}

void breaking_crate::OnContact(scene_object& other) {
  if (hitRoad || !NameHas(other, "border-road")) return;
  physics_body* body = rigidBody.get();
  if (NameHas(other, "-water")) {
    inWater = true;
    if (body) {
      body->velocity = prevVelocity;
      body->angularVelocity *= 0.5f;
      body->gravityScale = 0;
    }
    if (polygon_shape* shape = polyCollider.get()) shape->SetEnabled(false);
    return;
  }
  hitRoad = true;
  if (body) {
    body->velocity = {0.5f * round_record::vehicleSpeed, 2};
    body->AddTorque(-90);
  }
}
