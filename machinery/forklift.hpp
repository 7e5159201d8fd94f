#pragma once
#include <array>
#include <vector>

#include "platform/api.hpp"

// A forklift of a forklift level: drives in carrying a stack of 1 to 4 crates, raises its forks
// to the row it must stack onto, lets the crates go (the crates decide when), lowers its forks
// and reverses out. A "newline" forklift starts a new row on the floor, a "stacker" stacks on the
// newest row; the role is in its name. One crate unit of fork height is 3 world units.
class forklift : public behaviour {
 public:
  std::vector<object_ref> crates;    // still carried, bottom first
  std::array<object_ref, 3> lift;    // "lift-front" (the forks), "lift-mid", "lift-top"
  std::array<object_ref, 2> wheels;  // "wheel-front", "wheel-back"
  object_ref thug, thugArm;          // the driver's body and arm
  int stackHeight = 1;
  float targetHeight = 0;
  float currentHeight = 0, previousHeight = 0;
  float speed = 0;
  float liftSpeed = 0;
  float liftOffset = 0;
  bool stackPlaced = false;

  // A crate rests this high above the fork carriage's foot.
  static constexpr float kOnForks = 2.12f;
  static constexpr float kSettleSpeed = 9;
  static constexpr float kDropForks = 0.55f;
  // The forks rise a sixth of a crate per unit driven. Rising from x 6, a stack met a row four
  // high 3.3 crates up and slid through its top crate on the way in; from x 0 it clears it.
  static constexpr float kRaiseFromX = 0;

  void SetUp() override;
  void FrameStep() override;

  ZANTELO_FIELDS(crates, lift, wheels, thug, thugArm, stackHeight, targetHeight, currentHeight, previousHeight, speed,
                 liftSpeed, liftOffset, stackPlaced)

 private:
  float NewestRowHeight() const;
  void SettleCrates();
  void PushRows();
  void MoveMast();
};
