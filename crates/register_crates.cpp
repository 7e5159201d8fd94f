/*
 * Registers six behaviours as components, among them crate, loot and orphan, each under a string
 * equal to its class name.
 */
#include "crates/register_crates.hpp"

#include "crates/breaking_crate.hpp"
#include "crates/crate.hpp"
#include "crates/indicator.hpp"
#include "crates/loot.hpp"
#include "crates/orphan.hpp"
#include "crates/particle.hpp"
#include "platform/api.hpp"

void RegisterCrateBehaviours() {
  register_component<crate>("crate");
  register_component<breaking_crate>("breaking_crate");
  register_component<loot>("loot");
  register_component<orphan>("orphan");
  register_component<particle>("particle");
  register_component<indicator>("indicator");
}
