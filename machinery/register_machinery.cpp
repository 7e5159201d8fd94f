/*
 * Ties each behaviour class to a text name, then gives the claw and forklift lane rigs a function
 * that adds the matching controller to an object.
 */
#include "machinery/register_machinery.hpp"

#include "machinery/claw_control.hpp"
#include "machinery/conveyor.hpp"
#include "machinery/crate_title.hpp"
#include "machinery/forklift.hpp"
#include "machinery/forklift_control.hpp"
#include "machinery/hopper.hpp"
#include "machinery/trailer_regen.hpp"
#include "platform/api.hpp"
#include "rules/lanes.hpp"

void RegisterMachineryBehaviours() {
  register_component<claw_control>("claw_control");
  register_component<forklift_control>("forklift_control");
  register_component<forklift>("forklift");
  register_component<hopper>("hopper");
  register_component<conveyor>("conveyor");
  register_component<trailer_regen>("trailer_regen");
  register_component<crate_title>("crate_title");
  // The level controller adds the lane controller its level's kind names.
  SetLaneController(lane_rig::claws, [](scene_object& o) { o.AddBehaviour<claw_control>(); });
  // Nothing is added at registration: the function only runs when it is handed an object, and it
  // keeps no state of its own.
  SetLaneController(lane_rig::forklifts, [](scene_object& o) { o.AddBehaviour<forklift_control>(); });
}
