#include "crates/breaking_crate.hpp"

#include "platform/draw/mesh_view.hpp"
#include "platform/physics/physics_components.hpp"
#include "rules/loose_item.hpp"
#include "rules/round_record.hpp"
#include "state/game_fix.hpp"
#include "state/surfaces.hpp"
#include "state/blasts.hpp"

void breaking_crate::SetUp() {
  meshRenderer = object().FindBehaviour<mesh_view>();
  rigidBody = object().FindBehaviour<physics_body>();
  polyCollider = object().FindBehaviour<polygon_shape>();
  // The body takes the shape of the piece it shows.
  if (mesh_view* mesh = meshRenderer.get(); mesh && polyCollider) polyCollider->SetPath(mesh->vertices);
  if (rigidBody) prevVelocity = rigidBody->velocity;
}

void breaking_crate::FrameStep() {
  const float dt = game_fix::myDeltaTime;
  time += dt;
  physics_body* body = rigidBody.get();
  if (body) prevVelocity = body->velocity;
  if (mesh_view* mesh = meshRenderer.get(); mesh && mesh->material) mesh->material->tint = {1, 1, 1, 1 - time};
  // Sixty steps of 1/60 add up to a hair under 1 in floats: without the slack a piece would live
  // a frame past its second.
  if (time >= kLifetime - 1e-4f) {
    Remove(object());
    return;
  }
  if (!body) return;
  PushAwayFromExplosions(object(), *body);
  loose_item::DriftOnRoadOrWater(object(), *body, hitRoad, inWater, round_record::vehicleSpeed);
}

void breaking_crate::OnContact(scene_object& other) {
  // A piece that fell into the water has no shape left to touch anything else.
  loose_item::TouchRoad(object(), other, rigidBody.get(), polyCollider.get(), prevVelocity, hitRoad, inWater,
                        round_record::vehicleSpeed, /*drownSound=*/false);
}
