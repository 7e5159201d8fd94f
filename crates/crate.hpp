#pragma once
#include <string>
#include <vector>

#include "platform/api.hpp"
#include "state/debris_meshes.hpp"

#include "platform/physics/physics_components.hpp"

// A crate: rides vehicles, trailers, belts and delivery machines, stacks, falls when nothing holds
// it, and breaks for loot and orphans. Its object is named "crate-" + its kind and tagged "crate";
// its first child carries the picture. One header for the record; the concerns live in
// crate_setup.cpp, crate_motion.cpp, crate_hits.cpp, crate_break.cpp and crate_routines.cpp, and
// the frame order is written once, in crate.cpp.
class crate : public behaviour {
 public:
  // ---- Record ----
  int dropLane = 0;          // 1-based lane a claw or forklift releases it in; 0: none
  float dropPos = 0;         // x at which it is released
  bool assigned = false;     // a claw may release it
  int crateId = 0;           // picture 0..18; decides kind and hit points
  std::string crateType;     // "wood", "steel", "glass" or "burning"
  bool crateOpened = false;  // a thug has climbed out; shows the open picture
  float hitpoints = 0;
  object_ref child;  // the first child, with the picture
  bool isShaking = false;
  component_ref<box_shape> boxCollider;
  float boundaryX = 0;        // beyond this x it is removed (forklift and bonus levels)
  bool mute = false;          // breaks silently and without debris
  bool disintegrate = false;  // burnt down: another break sound, no debris
  sound_ptr sound_hit, sound_break;
  template_ptr breakingCrateParticle;
  material_ptr breakingCrateMaterial;
  std::vector<debris_mesh> breakingCrateMeshList;
  float scaleY = 1;  // height left while burning down
  bool isRolling = false;
  bool bonusHasLanded = false;
  float damageMultiplyer = 1;

  // ---- Tuning ----
  static constexpr float kSize = 3;        // a crate is 3 units
  static constexpr float kFallSpeed = 9;   // units a second, no acceleration
  static constexpr float kReleaseRay = 9;  // a claw lets go only with nothing this close below
  static constexpr float kProbeSpread = 1.45f;
  static constexpr float kBeltSpeed = 5;
  static constexpr float kBurnSeconds = 16;
  static constexpr float kThugReach = 21;

  // ---- Operations ----
  void SetUp() override;
  void FrameStep() override;
  void OnContact(scene_object& other) override;

  // Kind, sounds and (when asked) hit points from crateId.
  void SetParameters(bool setHitpoints);
  void Hit(float damage, const std::string& type);
  void Break(bool dropLoot, bool activeAffect);
  void CreateLoot(const std::string& lootName, vec3 lootPosition);

  // Routines, started by name.
  routine Burning();
  routine Shake();
  routine SpawnEnemy();
  routine RollTo(float targetPosition);
  routine ChildCrateFall(object_ref childCrate);

  // The crateId a crate placed under this name gets.
  static int DrawCrateId(const std::string& nameAtCreation);
  bool broken() const { return broken_; }

  ZANTELO_FIELDS(dropLane, dropPos, assigned, crateId, crateType, crateOpened, hitpoints, child, isShaking, boxCollider,
                 boundaryX, mute, disintegrate, sound_hit, sound_break, breakingCrateParticle, breakingCrateMaterial,
                 scaleY, isRolling, bonusHasLanded, damageMultiplyer)
  // The debris meshes are copied from the catalogue at set-up.
  ZANTELO_NOT_FIELDS(breakingCrateMeshList, broken_)

 private:
  // Motion (crate_motion.cpp).
  void AssignToClaw();
  void ClawRelease();
  void ForkliftDelivery();
  void MoveFree();
  bool ProbeGround(float& groundY, scene_object*& ground) const;
  void Land(float groundY, scene_object& ground);
  void Fall();
  void AdoptOnBelt();
  bool RemoveAtEdge();
  // Damage intake (crate_hits.cpp).
  void AnswerGlassShatter();
  void TakeExplosions();
  void ServeHitSignal();
  // Breaking (crate_break.cpp).
  void ShatterNeighbours();
  void DropLoot();
  void ReleaseCarried(bool& bottomCrate);
  void SwapForkliftRoles();
  void ScatterDebris();
  void ShowPicture();

  bool broken_ = false;
};
