#pragma once
#include "platform/api.hpp"

#include "platform/draw/camera.hpp"

// Fills a trailer bed with a random skyline of crates whenever it comes into view and clears it
// when it leaves. Sits on an invisible marker scaled to the bed: local scale x is the number of
// 3-wide crate columns, local scale y the tallest column in crates.
class trailer_regen : public behaviour {
 public:
  object_ref crateHolder;
  int holderWidth = 0;
  int maxHeight = 0;
  bool wasVisible = false;
  template_ptr crateTemplate;
  object_ref mainCamera;
  component_ref<camera> cameraComponent;

  // The camera's view is widened by this much on each side, so crates appear before they show.
  static constexpr float kMargin = 18;

  void SetUp() override;
  void FrameStep() override;

  bool InView() const;
  void Regenerate();
  void RemoveCrates();

  ZANTELO_FIELDS(crateHolder, holderWidth, maxHeight, wasVisible, crateTemplate, mainCamera, cameraComponent)

 private:
  void ClearThugsOnBed();
  void Stack(float x, int count);
};
