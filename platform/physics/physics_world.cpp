#include "platform/physics/physics_world.hpp"

physics_world::physics_world() = default;
physics_world::~physics_world() = default;
void physics_world::Step(double) {}
void physics_world::DeliverContacts() {}
scene_object* physics_world::Pick(vec2) { return nullptr; }
std::vector<raycast_hit> physics_world::RayCastAll(vec2, vec2, float) { return {}; }
