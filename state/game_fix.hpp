#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/api.hpp"
#include "state/debris_meshes.hpp"
#include "state/wall_clock_waits.hpp"

#include "platform/sound/voice.hpp"

// The music's volume in play.
inline constexpr float kMusicVolume = 0.6f;

// The behaviour of the persistent object: the one object of the first scene that lives through
// every scene load and carries the two music voices. Its class-wide fields are the run's global
// state; other behaviours read them directly and send it requests as signal objects.
class game_fix : public behaviour {
 public:
  // ---- Global state (start values are those at program start) ----
  ZANTELO_CLASS_WIDE_FIELDS
  ZANTELO_RUN_FIELD(myDeltaTime, float) = 0;
  ZANTELO_RUN_FIELD(targetGameSpeed, float) = 1;
  ZANTELO_RUN_FIELD(gameSpeed, float) = 1;
  ZANTELO_RUN_FIELD(lifeText, std::string);
  ZANTELO_RUN_FIELD(adText, std::string);
  ZANTELO_RUN_FIELD(rewardsText, std::string);
  ZANTELO_RUN_FIELD(powerupText, std::array<std::string, 4>){};
  ZANTELO_RUN_FIELD(canCollectReward, bool) = false;
  ZANTELO_RUN_FIELD(hasExpired, bool) = false;
  ZANTELO_RUN_FIELD(powerupNames, std::array<std::string, 4>){"healing_increase", "loot_magnet", "health_increase",
                                                              "damage_increase"};
  ZANTELO_RUN_FIELD(currentSeries, int) = 0;
  ZANTELO_RUN_FIELD(seriesNames, std::vector<std::string>);
  ZANTELO_RUN_FIELD(levelProgress, std::vector<int>);
  ZANTELO_RUN_FIELD(levelProgressInbounds, int) = 0;
  ZANTELO_RUN_FIELD(levelNames, std::vector<std::vector<std::string>>);
  ZANTELO_RUN_FIELD(levelTypeAssignments, std::vector<std::vector<int>>);
  ZANTELO_RUN_FIELD(levelTypes, std::array<std::string, 5>){"tutorial", "type-a", "type-b", "type-c", "bonus"};
  ZANTELO_RUN_FIELD(levelThugs, std::vector<std::vector<std::string>>);
  ZANTELO_RUN_FIELD(levelTrackLoops, std::vector<std::vector<vec2>>);
  ZANTELO_RUN_FIELD(levelName, std::string);
  ZANTELO_RUN_FIELD(levelType, std::string);
  ZANTELO_RUN_FIELD(thugType, std::string) = "indoor";
  ZANTELO_RUN_FIELD(levelTrackLoop, vec2){0, 0};
  ZANTELO_RUN_FIELD(mainTrackLoop, vec2){134.99f, 0.16f};
  ZANTELO_RUN_FIELD(characterName, std::string) = "keffo-the-ninja";
  ZANTELO_RUN_FIELD(activePowerups, std::string);
  ZANTELO_RUN_FIELD(cameraMode, bool) = false;
  ZANTELO_RUN_FIELD(levelNumber, std::vector<std::string>);
  // The current page's dot and the others' (a fifth as bright).
  ZANTELO_RUN_FIELD(pageIndicatorColors, std::array<color, 2>){color{0.2f, 0.6f, 1, 1},
                                                               color{0.2f / 5, 0.6f / 5, 1.0f / 5, 1}};
  // The persistent object's own voice and the second voice of its hierarchy (the boss layer).
  ZANTELO_RUN_FIELD(music, component_ref<voice>);
  ZANTELO_RUN_FIELD(music_child, component_ref<voice>);
  // The boss stage scales from it; set again whenever the voices are read.
  ZANTELO_RUN_FIELD(musicVolume, float) = kMusicVolume;
  ZANTELO_RUN_FIELD(isBonus, bool) = false;
  // The title's daily rewards panel has been shown this run.
  ZANTELO_RUN_FIELD(rewardsSeen, bool) = false;

  // ---- Asset catalogue (loaded once at start-up) ----
  ZANTELO_RUN_FIELD(sprite_commonCrates, std::vector<sprite_ptr>);
  ZANTELO_RUN_FIELD(sprite_openWoodCrate, sprite_ptr);
  ZANTELO_RUN_FIELD(sprite_openSteelCrate, sprite_ptr);
  ZANTELO_RUN_FIELD(sprite_burningCrate, sprite_ptr);
  ZANTELO_RUN_FIELD(sprite_burningCrateBase, sprite_ptr);
  ZANTELO_RUN_FIELD(texture_commonCrates, std::vector<texture_ptr>);
  ZANTELO_RUN_FIELD(texture_openWoodCrate, texture_ptr);
  ZANTELO_RUN_FIELD(texture_openSteelCrate, texture_ptr);
  ZANTELO_RUN_FIELD(texture_burningCrate, texture_ptr);
  ZANTELO_RUN_FIELD(sprite_heartRed, sprite_ptr);
  ZANTELO_RUN_FIELD(sprite_heartBlue, sprite_ptr);
  ZANTELO_RUN_FIELD(sprite_heartEmpty, sprite_ptr);

  ZANTELO_RUN_FIELD(sound_addExtraLife, sound_ptr);
  ZANTELO_RUN_FIELD(sound_addLife, sound_ptr);
  ZANTELO_RUN_FIELD(sound_applause, sound_ptr);
  ZANTELO_RUN_FIELD(sound_bombBeep, sound_ptr);
  ZANTELO_RUN_FIELD(sound_breakGlass, sound_ptr);
  ZANTELO_RUN_FIELD(sound_breakSteel, sound_ptr);
  ZANTELO_RUN_FIELD(sound_breakWood, sound_ptr);
  ZANTELO_RUN_FIELD(sound_coin, sound_ptr);
  ZANTELO_RUN_FIELD(sound_diamond, sound_ptr);
  ZANTELO_RUN_FIELD(sound_doorClose, sound_ptr);
  ZANTELO_RUN_FIELD(sound_explosion, sound_ptr);
  ZANTELO_RUN_FIELD(sound_fireball, sound_ptr);
  ZANTELO_RUN_FIELD(sound_goal, sound_ptr);
  ZANTELO_RUN_FIELD(sound_health, sound_ptr);
  ZANTELO_RUN_FIELD(sound_heartbeatDead, sound_ptr);
  ZANTELO_RUN_FIELD(sound_hitBorder, sound_ptr);
  ZANTELO_RUN_FIELD(sound_hitSteel, sound_ptr);
  ZANTELO_RUN_FIELD(sound_hitWood, sound_ptr);
  ZANTELO_RUN_FIELD(sound_openCrate, sound_ptr);
  ZANTELO_RUN_FIELD(sound_orphanYipee, sound_ptr);
  ZANTELO_RUN_FIELD(sound_playerBurn, sound_ptr);
  ZANTELO_RUN_FIELD(sound_playerDrown, sound_ptr);
  ZANTELO_RUN_FIELD(sound_playerHit, sound_ptr);
  ZANTELO_RUN_FIELD(sound_playerJump, sound_ptr);
  ZANTELO_RUN_FIELD(sound_playerLand, sound_ptr);
  ZANTELO_RUN_FIELD(sound_playerThrow, sound_ptr);
  ZANTELO_RUN_FIELD(sound_spitterFlame, sound_ptr);
  ZANTELO_RUN_FIELD(sound_star, sound_ptr);

  ZANTELO_RUN_FIELD(animation_bomb, frame_list);
  ZANTELO_RUN_FIELD(animation_coin, frame_list);
  ZANTELO_RUN_FIELD(animation_death, frame_list);
  ZANTELO_RUN_FIELD(animation_diamond, frame_list);
  ZANTELO_RUN_FIELD(animation_explosion, frame_list);
  ZANTELO_RUN_FIELD(animation_fireball, frame_list);
  ZANTELO_RUN_FIELD(animation_health, frame_list);
  ZANTELO_RUN_FIELD(animation_jumpRing, frame_list);
  ZANTELO_RUN_FIELD(animation_jumpRingSuper, frame_list);
  ZANTELO_RUN_FIELD(animation_projectile, frame_list);
  ZANTELO_RUN_FIELD(animation_slashEffect, frame_list);
  ZANTELO_RUN_FIELD(animation_slashEffectSuper, frame_list);
  ZANTELO_RUN_FIELD(animation_smoke, frame_list);
  ZANTELO_RUN_FIELD(animation_spitter, frame_list);
  ZANTELO_RUN_FIELD(animation_conveyor, frame_list);
  ZANTELO_RUN_FIELD(animation_orphanStar, frame_list);

  ZANTELO_RUN_FIELD(animation_playerIdle, frame_list);
  ZANTELO_RUN_FIELD(animation_playerThrow, frame_list);
  ZANTELO_RUN_FIELD(animation_playerAJump, frame_list);
  ZANTELO_RUN_FIELD(animation_playerAClimb, frame_list);
  ZANTELO_RUN_FIELD(animation_playerHang, frame_list);
  ZANTELO_RUN_FIELD(animation_playerJumping, frame_list);
  ZANTELO_RUN_FIELD(animation_playerFalling, frame_list);
  ZANTELO_RUN_FIELD(animation_playerFallingThrow, frame_list);
  ZANTELO_RUN_FIELD(animation_playerFlipping, frame_list);
  ZANTELO_RUN_FIELD(animation_playerSlashDive, frame_list);
  ZANTELO_RUN_FIELD(animation_playerIdleSlashDive, frame_list);
  ZANTELO_RUN_FIELD(animation_playerWallRun, frame_list);
  ZANTELO_RUN_FIELD(animation_playerIdleSlashAcross, frame_list);
  ZANTELO_RUN_FIELD(animation_playerIdleSlashUp, frame_list);
  ZANTELO_RUN_FIELD(animation_playerIdleSlashDown, frame_list);
  ZANTELO_RUN_FIELD(animation_playerHurt, frame_list);
  ZANTELO_RUN_FIELD(animation_playerDead, frame_list);

  // Per-kind lists: entry k - 1 belongs to thug variant k (two) or orphan variant k (three).
  ZANTELO_RUN_FIELD(animation_thugIdle, std::vector<frame_list>);
  ZANTELO_RUN_FIELD(animation_thugRunning, std::vector<frame_list>);
  ZANTELO_RUN_FIELD(animation_thugSlash, std::vector<frame_list>);
  ZANTELO_RUN_FIELD(animation_thugJumping, std::vector<frame_list>);
  ZANTELO_RUN_FIELD(animation_thugFalling, std::vector<frame_list>);
  ZANTELO_RUN_FIELD(animation_thugFallingSlash, std::vector<frame_list>);
  ZANTELO_RUN_FIELD(animation_thugRolling, std::vector<frame_list>);
  ZANTELO_RUN_FIELD(animation_thugHurt, std::vector<frame_list>);
  ZANTELO_RUN_FIELD(animation_thugDead, std::vector<frame_list>);
  ZANTELO_RUN_FIELD(animation_orphanYipee, std::vector<frame_list>);
  ZANTELO_RUN_FIELD(animation_orphanYipeeAir, std::vector<frame_list>);

  // Indexed by loot kind (0 coin, 1 diamond, 2 health) and particle kind (0 smoke, 1 fireball,
  // 2 jump ring, 3 slash effect).
  ZANTELO_RUN_FIELD(lootSoundList, std::vector<sound_ptr>);
  ZANTELO_RUN_FIELD(lootAnimationList, std::vector<frame_list>);
  ZANTELO_RUN_FIELD(particleAnimationList, std::vector<frame_list>);

  ZANTELO_RUN_FIELD(breakingCrateParticle, template_ptr);
  ZANTELO_RUN_FIELD(breakingCrateMaterial, material_ptr);
  ZANTELO_RUN_FIELD(audioSourcePrefab, template_ptr);
  ZANTELO_RUN_FIELD(storeUI, material_ptr);
  ZANTELO_RUN_FIELD(powerupsUI, material_ptr);
  ZANTELO_RUN_FIELD(outOfLivesUI, material_ptr);
  ZANTELO_RUN_FIELD(purchaseCompleteUI, material_ptr);
  ZANTELO_RUN_FIELD(adsNotAvailableUI, material_ptr);
  ZANTELO_RUN_FIELD(maximumAdsUI, material_ptr);

  ZANTELO_RUN_FIELD(breakingCrateMeshList, std::vector<debris_mesh>);
  ZANTELO_RUN_FIELD(breakingCrateVelocity, std::vector<vec2>);

  // ---- Fields of the one object ----
  float minFrameSkip = 15;
  time_array currentTime{};
  time_array lifeRegenTime{}, adResetTime{}, rewardCollectTime{}, rewardExpireTime{};
  std::array<time_array, 4> powerupExpireTime{};
  std::array<std::string, 5> timeElements{"year", "day", "hour", "minute", "second"};
  int timeSpan = 0;  // the zone's offset from UTC in seconds, taken once at start-up
  // Cash, diamonds and extra lives of each day of the daily-reward streak.
  std::array<std::array<int, 3>, 5> rewards{{{50, 0, 0}, {200, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 2, 1}}};
  float delayGiveCoins = 0, delayGiveDiamonds = 0, delayGiveExtraLives = 0;

  // ---- Operations ----
  void SetUp() override;
  void FrameStep() override;
  void OnRemove() override;

  // Save record.
  void ResetSaveGame();
  void LoadPrefs();
  void SavePrefs();
  // Selects the current level from the series and its progress and rebuilds the level numbers.
  static void UpdateLevels();
  // Moves the pending rewards into the balances at once.
  static void FlushPendingRewards();

  // Wall clock.
  static void AddTime(time_array& timeArray, const time_array& timeToAdd) { AddTimeArrays(timeArray, timeToAdd); }
  bool isWaitComplete(const time_array& timeArray) const { return WaitIsOver(currentTime, timeArray); }
  std::string WaitTimeToString(const time_array& timeArray) const { return WaitText(currentTime, timeArray); }
  void UpdateTime();
  // Lives, ads, the daily reward and the power-ups, after UpdateTime.
  void RefreshWaits();

  // Frame loop and scene flow.
  void RunFixedStep();
  // Serves the first signal object under the persistent object; false if there was none.
  bool ServeSignal();
  void CollectReward();
  void EquipPowerup(const std::string& powerupName);
  void PayPendingRewards();
  void ExchangeCash();
  routine LoadLevel(std::string sceneName);
  // Plays a clip as the one life sound (a new one replaces one still playing).
  void PlayLifeSound(const sound_ptr& clip);

  // The object that carries `music` (the persistent object), or null.
  static scene_object* PersistentObject();
  // Puts every class-wide field back to its declared value (tests start several runs in one
  // process): the registry's reset of this class.
  static void RestoreStartValues();

  ZANTELO_FIELDS(minFrameSkip, currentTime, lifeRegenTime, adResetTime, rewardCollectTime, rewardExpireTime,
                 powerupExpireTime, timeElements, timeSpan, rewards, delayGiveCoins, delayGiveDiamonds,
                 delayGiveExtraLives)

  // Every class-wide field, so that a fresh run starts from the declared values.

 private:
  void ReadMusicVoices();
  void LoopMusic();
  void RunPhotoMode();
  void SetFrameTime();
  void ListActivePowerups();
};
