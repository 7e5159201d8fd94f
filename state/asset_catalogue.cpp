/*
 * Loads sprites, textures, sounds, animation lists, materials and templates by path and stores
 * them in the class-wide fields of game_fix, where other code reads them. LoadAssetCatalogue runs
 * the group loaders first and then builds the combined lists out of slots those loaders have
 * filled. The thug lists are driven by a table: kThugSlots ties each list to a path suffix,
 * ThugListPaths turns the rows into paths, and LoadThugLists loads them, also on its own when
 * another thug kind is wanted.
 */
#include "state/asset_catalogue.hpp"

#include <utility>

#include "state/game_fix.hpp"

namespace {
using gf = game_fix;

void LoadCrates() {
  // Both vectors get their full length before the loop writes by index. The size here and the
  // loop's bound must change together: a higher bound alone would write past the end.
  gf::sprite_commonCrates.assign(19, nullptr);
  gf::texture_commonCrates.assign(19, nullptr);
  for (int n = 0; n < 19; ++n) {
    // The number in the path is also the index, so sprite n and texture n belong to the same
    // crate.
    gf::sprite_commonCrates[static_cast<size_t>(n)] = Resources().Sprite("crates/crate" + std::to_string(n));
    gf::texture_commonCrates[static_cast<size_t>(n)] = Resources().Texture("crates-texture/crate" + std::to_string(n));
  }
  gf::sprite_openWoodCrate = Resources().Sprite("crates/opened/wood");
  gf::sprite_openSteelCrate = Resources().Sprite("crates/opened/steel");
  gf::sprite_burningCrate = Resources().Sprite("crates/burning/burning");
  gf::sprite_burningCrateBase = Resources().Sprite("crates/burning/burning-base");
  gf::texture_openWoodCrate = Resources().Texture("crates-texture/opened/wood");
  gf::texture_openSteelCrate = Resources().Texture("crates-texture/opened/steel");
  gf::texture_burningCrate = Resources().Texture("crates-texture/burning/burning");
  gf::sprite_heartRed = Resources().Sprite("objects/heart/heart-red");
  gf::sprite_heartBlue = Resources().Sprite("objects/heart/heart-blue");
  gf::sprite_heartEmpty = Resources().Sprite("objects/heart/heart-empty");
}

void LoadSounds() {
  // Pairs each file name under sfx/ with the address of the field that receives it. A new sound
  // needs its field in game_fix and one row here.
  const std::pair<const char*, sound_ptr*> sounds[] = {
      {"add-extra-life", &gf::sound_addExtraLife},
      {"add-life", &gf::sound_addLife},
      {"applause", &gf::sound_applause},
      {"bomb-beep", &gf::sound_bombBeep},
      {"break-glass", &gf::sound_breakGlass},
      {"break-steel", &gf::sound_breakSteel},
      {"break-wood", &gf::sound_breakWood},
      {"coin", &gf::sound_coin},
      {"diamond", &gf::sound_diamond},
      {"door-close", &gf::sound_doorClose},
      {"explosion", &gf::sound_explosion},
      {"fireball", &gf::sound_fireball},
      {"goal", &gf::sound_goal},
      {"health", &gf::sound_health},
      {"heartbeat-dead", &gf::sound_heartbeatDead},
      {"hit-border", &gf::sound_hitBorder},
      {"hit-steel", &gf::sound_hitSteel},
      {"hit-wood", &gf::sound_hitWood},
      {"open-crate", &gf::sound_openCrate},
      {"orphan-yipee", &gf::sound_orphanYipee},
      {"player-burn", &gf::sound_playerBurn},
      {"player-drown", &gf::sound_playerDrown},
      {"player-hit", &gf::sound_playerHit},
      {"player-jump", &gf::sound_playerJump},
      {"player-land", &gf::sound_playerLand},
      {"player-throw", &gf::sound_playerThrow},
      {"spitter-flame", &gf::sound_spitterFlame},
      {"star", &gf::sound_star},
  };
  // slot is a pointer to the static field, so the assignment fills game_fix itself: the row "coin"
  // loads "sfx/coin" into sound_coin.
  for (auto [file, slot] : sounds) *slot = Resources().Sound(std::string("sfx/") + file);
}

// Frames is given a folder and collects its images, while OneEntryList is given the path of a
// single sprite, which is why those paths go one name deeper, as in diamond/diamond0.
void LoadObjectAnimations() {
  gf::animation_bomb = Resources().Frames("objects/bomb");
  gf::animation_coin = Resources().Frames("objects/coin");
  gf::animation_death = OneEntryList("objects/indicators/death");
  gf::animation_diamond = OneEntryList("objects/diamond/diamond0");
  gf::animation_explosion = Resources().Frames("objects/explosion");
  gf::animation_fireball = Resources().Frames("objects/fireball");
  gf::animation_health = Resources().Frames("objects/health");
  gf::animation_jumpRing = OneEntryList("objects/jump-ring/jump-ring");
  gf::animation_jumpRingSuper = OneEntryList("objects/jump-ring/jump-ring-super");
  gf::animation_projectile = Resources().Frames("objects/ninja-star");
  gf::animation_slashEffect = OneEntryList("objects/slash-effect/slash-effect");
  gf::animation_slashEffectSuper = OneEntryList("objects/slash-effect/slash-effect-super");
  gf::animation_smoke = Resources().Frames("objects/smoke");
  gf::animation_spitter = Resources().Frames("objects/spitter");
  gf::animation_conveyor = Resources().Frames("levels/bonus-level/conveyor");
  gf::animation_orphanStar = OneEntryList("objects/star/star0");
}

void LoadHero() {
  // Uses characterName as it stands at this call; changing the name later does not by itself
  // reload these lists. With "keffo-the-ninja" the idle frames come from
  // "characters/player/keffo-the-ninja/idle".
  const std::string base = "characters/player/" + gf::characterName;
  auto frames = [&](const char* suffix) { return Resources().Frames(base + suffix); };
  gf::animation_playerIdle = frames("/idle");
  gf::animation_playerThrow = frames("/throw");
  gf::animation_playerAJump = OneEntryList(base + "/a-jump/a-jump0");
  gf::animation_playerAClimb = frames("/a-climb");
  gf::animation_playerHang = frames("/a-hang");
  gf::animation_playerJumping = frames("/jumping");
  gf::animation_playerFalling = frames("/falling");
  gf::animation_playerFallingThrow = frames("/falling-throw");
  gf::animation_playerFlipping = frames("/flipping");
  gf::animation_playerSlashDive = frames("/slash-dive");
  gf::animation_playerIdleSlashDive = frames("/idle-slash-dive");
  gf::animation_playerWallRun = frames("/wall-run");
  gf::animation_playerIdleSlashAcross = frames("/idle-slash-across");
  gf::animation_playerIdleSlashUp = frames("/idle-slash-up");
  gf::animation_playerIdleSlashDown = frames("/idle-slash-down");
  gf::animation_playerHurt = frames("/hurt");
  gf::animation_playerDead = OneEntryList(base + "/dead/dead0");
}

void LoadOrphans() {
  // Gives both lists three empty entries first, because the loop assigns by index. The folders
  // count from 1 and the entries from 0, so orphan3 lands in entry 2.
  gf::animation_orphanYipee.assign(3, {});
  gf::animation_orphanYipeeAir.assign(3, {});
  for (int k = 1; k <= 3; ++k) {
    const std::string base = "characters/orphans/orphan" + std::to_string(k);
    gf::animation_orphanYipee[static_cast<size_t>(k - 1)] = Resources().Frames(base + "/yipee");
    gf::animation_orphanYipeeAir[static_cast<size_t>(k - 1)] = Resources().Frames(base + "/yipee-air");
  }
}
}  // namespace

frame_list OneEntryList(const std::string& path) { return frame_list{Resources().Sprite(path)}; }

sprite_ptr FrameAt(const frame_list& frames, int index) {
  // Rejects a negative index before it is used as an unsigned one. A one-entry list gives its
  // sprite for index 0 and null for 1 or -1.
  if (index < 0 || static_cast<size_t>(index) >= frames.size()) return nullptr;
  return frames[static_cast<size_t>(index)];
}

namespace {
// One row of the thug table: the game_fix list to fill, the path ending below the variant's
// folder, and whether that ending names a single sprite (oneEntry) or a folder of frames.
struct thug_slot {
  std::vector<frame_list>* list;
  const char* suffix;
  bool oneEntry;
};
// The row order is shared: ThugListPaths returns its paths in this order, and LoadThugLists uses
// the same index to find the list each path belongs to.
const thug_slot kThugSlots[] = {
    {&gf::animation_thugIdle, "/idle", false},
    {&gf::animation_thugRunning, "/running", false},
    {&gf::animation_thugSlash, "/slash", false},
    {&gf::animation_thugJumping, "/jumping", false},
    {&gf::animation_thugFalling, "/falling", false},
    {&gf::animation_thugFallingSlash, "/falling-slash", false},
    {&gf::animation_thugRolling, "/rolling/rolling0", true},
    {&gf::animation_thugHurt, "/hurt", false},
    {&gf::animation_thugDead, "/dead/dead0", true},
};
}  // namespace

// Builds names only and loads nothing. For "indoor" and 2 the first pair is
// "characters/thug/thug-indoor2/idle" with false, and the seventh is
// "characters/thug/thug-indoor2/rolling/rolling0" with true.
std::vector<std::pair<std::string, bool>> ThugListPaths(const std::string& thugType, int k) {
  std::vector<std::pair<std::string, bool>> out;
  for (const thug_slot& s : kThugSlots)
    out.emplace_back("characters/thug/thug-" + thugType + std::to_string(k) + s.suffix, s.oneEntry);
  return out;
}

// Can be called again with another kind: the resize then changes nothing, and both entries of
// every list are overwritten, so the previous kind's frames do not linger.
void LoadThugLists(const std::string& thugType) {
  // Each list keeps exactly two entries, one per thug variant.
  for (const thug_slot& s : kThugSlots) s.list->resize(2);
  for (int k = 1; k <= 2; ++k) {
    const auto paths = ThugListPaths(thugType, k);
    // paths has one element per row of kThugSlots, so i is valid for both. Variant k goes into
    // entry k - 1.
    for (size_t i = 0; i < paths.size(); ++i)
      (*kThugSlots[i].list)[static_cast<size_t>(k - 1)] =
          paths[i].second ? OneEntryList(paths[i].first) : Resources().Frames(paths[i].first);
  }
}

// LoadAssetCatalogue does not call this; game_fix::SetUp does so separately, after the saved
// values have been loaded.
void LoadMenuMaterials() {
  gf::storeUI = Resources().Material("materials/storeUI");
  gf::powerupsUI = Resources().Material("materials/powerupsUI");
  gf::outOfLivesUI = Resources().Material("materials/out-of-livesUI");
  gf::purchaseCompleteUI = Resources().Material("materials/purchase-completeUI");
  gf::adsNotAvailableUI = Resources().Material("materials/ads-not-availableUI");
  gf::maximumAdsUI = Resources().Material("materials/maximum-adsUI");
}

void LoadAssetCatalogue() {
  LoadCrates();
  LoadSounds();
  LoadObjectAnimations();
  LoadHero();
  LoadThugLists(gf::thugType);
  LoadOrphans();

  // These lists take the slots' values at this moment, so they must come after LoadSounds and
  // LoadObjectAnimations; built earlier, they would hold empty entries. Reloading a slot later
  // does not update them.
  gf::lootSoundList = {gf::sound_coin, gf::sound_diamond, gf::sound_health};
  gf::lootAnimationList = {gf::animation_coin, gf::animation_diamond, gf::animation_health};
  gf::particleAnimationList = {gf::animation_smoke, gf::animation_fireball, gf::animation_jumpRing,
                               gf::animation_slashEffect};

  gf::breakingCrateParticle = Resources().Template("prefabs/breaking-crate");
  gf::breakingCrateMaterial = Resources().Material("materials/breakingCrate");
  gf::audioSourcePrefab = Resources().Template("prefabs/audio-source");

  // The pieces and their launch directions come from functions instead of a resource path, one
  // direction for each piece.
  gf::breakingCrateMeshList = BuildDebrisMeshes();
  gf::breakingCrateVelocity = DebrisLaunchDirections();
}
