#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/api.hpp"
#include "state/debris_meshes.hpp"
#include "state/wall_clock_waits.hpp"

#include "platform/sound/voice.hpp"

// The behaviour of the persistent object: the one object of the first scene that lives through
// every scene load and carries the two music voices. Its class-wide fields are the run's global
// state; other behaviours read them directly and send it requests as signal objects.
class game_fix : public behaviour {
 public:
  // ---- Global state (start values are those at program start) ----
  inline static float myDeltaTime = 0;
  inline static float targetGameSpeed = 1;
  inline static float gameSpeed = 1;
  inline static std::string lifeText, adText, rewardsText;
  inline static std::array<std::string, 4> powerupText{};
  inline static bool canCollectReward = false;
  inline static bool hasExpired = false;
  inline static std::array<std::string, 4> powerupNames{"healing_increase", "loot_magnet", "health_increase",
                                                        "damage_increase"};
  inline static int currentSeries = 0;
  inline static std::vector<std::string> seriesNames;
  inline static std::vector<int> levelProgress;
  inline static int levelProgressInbounds = 0;
  inline static std::vector<std::vector<std::string>> levelNames;
  inline static std::vector<std::vector<int>> levelTypeAssignments;
  inline static std::array<std::string, 5> levelTypes{"tutorial", "type-a", "type-b", "type-c", "bonus"};
  inline static std::vector<std::vector<std::string>> levelThugs;
  inline static std::vector<std::vector<vec2>> levelTrackLoops;
  inline static std::string levelName;
  inline static std::string levelType;
  inline static std::string thugType = "indoor";
  inline static vec2 levelTrackLoop{0, 0};
  inline static vec2 mainTrackLoop{134.99f, 0.16f};
  inline static std::string characterName = "keffo-the-ninja";
  inline static std::string activePowerups;
  inline static bool cameraMode = false;
  inline static std::vector<std::string> levelNumber;
  // The current page's dot and the others' (a fifth as bright).
  inline static std::array<color, 2> pageIndicatorColors{color{0.2f, 0.6f, 1, 1}, color{0.2f / 5, 0.6f / 5, 1.0f / 5, 1}};
  // The persistent object's own voice and the second voice of its hierarchy (the boss layer).
  inline static component_ref<voice> music;
  inline static component_ref<voice> music_child;
  inline static float musicVolume = 0.6f;
  inline static bool isBonus = false;
  // The title's daily rewards panel has been shown this run.
  inline static bool rewardsSeen = false;

  // ---- Asset catalogue (loaded once at start-up) ----
  inline static std::vector<sprite_ptr> sprite_commonCrates;
  inline static sprite_ptr sprite_openWoodCrate, sprite_openSteelCrate, sprite_burningCrate, sprite_burningCrateBase;
  inline static std::vector<texture_ptr> texture_commonCrates;
  inline static texture_ptr texture_openWoodCrate, texture_openSteelCrate, texture_burningCrate;
  inline static sprite_ptr sprite_heartRed, sprite_heartBlue, sprite_heartEmpty;

  inline static sound_ptr sound_addExtraLife, sound_addLife, sound_applause, sound_bombBeep, sound_breakGlass,
      sound_breakSteel, sound_breakWood, sound_coin, sound_diamond, sound_doorClose, sound_explosion,
      sound_fireball, sound_goal, sound_health, sound_heartbeatDead, sound_hitBorder, sound_hitSteel,
      sound_hitWood, sound_openCrate, sound_orphanYipee, sound_playerBurn, sound_playerDrown, sound_playerHit,
      sound_playerJump, sound_playerLand, sound_playerThrow, sound_spitterFlame, sound_star;

  inline static frame_list animation_bomb, animation_coin, animation_death, animation_diamond, animation_explosion,
      animation_fireball, animation_health, animation_jumpRing, animation_jumpRingSuper, animation_projectile,
      animation_slashEffect, animation_slashEffectSuper, animation_smoke, animation_spitter, animation_conveyor,
      animation_orphanStar;

  inline static frame_list animation_playerIdle, animation_playerThrow, animation_playerAJump,
      animation_playerAClimb, animation_playerHang, animation_playerJumping, animation_playerFalling,
      animation_playerFallingThrow, animation_playerFlipping, animation_playerSlashDive,
      animation_playerIdleSlashDive, animation_playerWallRun, animation_playerIdleSlashAcross,
      animation_playerIdleSlashUp, animation_playerIdleSlashDown, animation_playerHurt, animation_playerDead;

  // Per-kind lists: entry k - 1 belongs to thug variant k (two) or orphan variant k (three).
  inline static std::vector<frame_list> animation_thugIdle, animation_thugRunning, animation_thugSlash,
      animation_thugJumping, animation_thugFalling, animation_thugFallingSlash, animation_thugRolling,
      animation_thugHurt, animation_thugDead;
  inline static std::vector<frame_list> animation_orphanYipee, animation_orphanYipeeAir;

  // Indexed by loot kind (0 coin, 1 diamond, 2 health) and particle kind (0 smoke, 1 fireball,
  // 2 jump ring, 3 slash effect).
  inline static std::vector<sound_ptr> lootSoundList;
  inline static std::vector<frame_list> lootAnimationList;
  inline static std::vector<frame_list> particleAnimationList;

  inline static template_ptr breakingCrateParticle;
  inline static material_ptr breakingCrateMaterial;
  inline static template_ptr audioSourcePrefab;
  inline static material_ptr storeUI, powerupsUI, outOfLivesUI, purchaseCompleteUI, adsNotAvailableUI, maximumAdsUI;

  inline static std::vector<debris_mesh> breakingCrateMeshList;
  inline static std::vector<vec2> breakingCrateVelocity;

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
  void Start() override;
  void Update() override;
  void OnDestroy() override;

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
  void FrameStep();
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
  ZANTELO_CLASS_FIELDS(myDeltaTime, targetGameSpeed, gameSpeed, lifeText, adText, rewardsText, powerupText,
                       canCollectReward, hasExpired, powerupNames, currentSeries, seriesNames, levelProgress,
                       levelProgressInbounds, levelNames, levelTypeAssignments, levelTypes, levelThugs,
                       levelTrackLoops, levelName, levelType, thugType, levelTrackLoop, mainTrackLoop, characterName,
                       activePowerups, cameraMode, levelNumber, pageIndicatorColors, music, music_child, musicVolume,
                       isBonus, rewardsSeen,
                       // asset catalogue
                       sprite_commonCrates, sprite_openWoodCrate, sprite_openSteelCrate, sprite_burningCrate,
                       sprite_burningCrateBase, texture_commonCrates, texture_openWoodCrate, texture_openSteelCrate,
                       texture_burningCrate, sprite_heartRed, sprite_heartBlue, sprite_heartEmpty,
                       sound_addExtraLife, sound_addLife, sound_applause, sound_bombBeep, sound_breakGlass,
                       sound_breakSteel, sound_breakWood, sound_coin, sound_diamond, sound_doorClose, sound_explosion,
                       sound_fireball, sound_goal, sound_health, sound_heartbeatDead, sound_hitBorder, sound_hitSteel,
                       sound_hitWood, sound_openCrate, sound_orphanYipee, sound_playerBurn, sound_playerDrown,
                       sound_playerHit, sound_playerJump, sound_playerLand, sound_playerThrow, sound_spitterFlame,
                       sound_star, animation_bomb, animation_coin, animation_death, animation_diamond,
                       animation_explosion, animation_fireball, animation_health, animation_jumpRing,
                       animation_jumpRingSuper, animation_projectile, animation_slashEffect,
                       animation_slashEffectSuper, animation_smoke, animation_spitter, animation_conveyor,
                       animation_orphanStar, animation_playerIdle, animation_playerThrow, animation_playerAJump,
                       animation_playerAClimb, animation_playerHang, animation_playerJumping, animation_playerFalling,
                       animation_playerFallingThrow, animation_playerFlipping, animation_playerSlashDive,
                       animation_playerIdleSlashDive, animation_playerWallRun, animation_playerIdleSlashAcross,
                       animation_playerIdleSlashUp, animation_playerIdleSlashDown, animation_playerHurt,
                       animation_playerDead, animation_thugIdle, animation_thugRunning, animation_thugSlash,
                       animation_thugJumping, animation_thugFalling, animation_thugFallingSlash, animation_thugRolling,
                       animation_thugHurt, animation_thugDead, animation_orphanYipee, animation_orphanYipeeAir,
                       lootSoundList, lootAnimationList, particleAnimationList, breakingCrateParticle,
                       breakingCrateMaterial, audioSourcePrefab, storeUI, powerupsUI, outOfLivesUI,
                       purchaseCompleteUI, adsNotAvailableUI, maximumAdsUI, breakingCrateMeshList,
                       breakingCrateVelocity)

 private:
  void ReadMusicVoices();
  void LoopMusic();
  void RunPhotoMode();
  void SetFrameTime();
  void ListActivePowerups();
};
