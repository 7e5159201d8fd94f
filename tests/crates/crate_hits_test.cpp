// Hits, breaking and loot: armour, glass shatters, what counts and drops, signals one a frame,
// silent removal, burning down, and the debris.
#include "platform/draw/mesh_view.hpp"
#include "platform/draw/sprite_view.hpp"
#include "tests/crates/crate_world.hpp"

namespace crate_test {
namespace {

// Breaks, burns and shatters crates and checks what is left behind: hitpoints, loot, debris,
// sounds and the smash counter. Blows reach a crate in two ways: a direct Hit acts within the
// call, while SendHit leaves a signal that is served in a later Frame. A broken crate is followed
// through an object_ref taken before the blow, because the crate reference must not be used once
// the object has gone. Cases that share one engine remove what they made and run a Frame before
// the next begins. Counts leave out objects already marked for removal.
int Objects(const std::string& name) {
  int n = 0;
  for (auto& o : Engine().scene().objects())
    if (o->name() == name && !o->removing()) ++n;
  return n;
}

TEST_F(world, SteelAndBurningCratesIgnoreSlashesAndStarsButNotBlastsOrDestroy) {
  struct armour_case {
    const char* kind;
    const char* blow;
    bool breaks;
  };
  for (const armour_case& c :
       {armour_case{"crate-steel", "slash-heavy", false}, armour_case{"crate-steel", "destroy", true},
        armour_case{"crate-wood-weak", "slash", false}, armour_case{"burning", "slash-heavy", false},
        armour_case{"burning", "destroy", true}}) {
    SCOPED_TRACE(std::string(c.kind) + " / " + c.blow);
    // "burning" is not a set-up name, so that case starts as plain wood and is set alight by hand
    // on the next line.
    crate& k = Crate({0, 50, 0}, c.kind == std::string("burning") ? "crate-wood" : c.kind);
    if (c.kind == std::string("burning")) k.StartResumable("Burning", k.Burning());
    // Read after the burning routine has started, since catching fire changes hitpoints as well.
    const float before = k.hitpoints;
    object_ref ref = k.object();
    SendHit(k.object(), c.blow);
    Frame();
    EXPECT_EQ(Gone(ref), c.breaks);
    // A broken crate may already be destroyed, so nothing below may touch k.
    if (Gone(ref)) continue;
    if (k.crateType != "wood") {
      EXPECT_EQ(k.hitpoints, before);
    }
    // Weak wood starts at 20 and a slash takes 10, so it is hurt but does not break.
    if (c.kind == std::string("crate-wood-weak")) {
      EXPECT_EQ(k.hitpoints, before - 10);
    }
    Remove(k.object());
    Frame();
  }
  // A star is a blow too.
  crate& steel = Crate({0, 50, 0}, "crate-steel");
  steel.Hit(10, "projectile");
  EXPECT_EQ(steel.hitpoints, 100);
  EXPECT_TRUE(steel.isShaking);  // it shakes and sounds all the same
  // 200 is more than the 100 hitpoints steel has left, so this blow breaks it at once.
  steel.Hit(200, "explosive");
  EXPECT_TRUE(steel.broken());
}

TEST_F(world, GlassShatterTurnsNeighboursIntoWeakWoodAndSparesTheBurning) {
  // The floor's top at -3 and crate centres at -1.5 leave each crate, 3 high, resting exactly on
  // it.
  Floor(0, -3, 30);
  crate& steel = Crate({-3, -1.5f, 0}, "crate-steel");
  crate& glass = Crate({0, -1.5f, 0}, "crate-glass");
  crate& wood = Crate({3, -1.5f, 0}, "crate-wood");
  crate& burning = Crate({6, -1.5f, 0}, "crate-wood");
  burning.StartResumable("Burning", burning.Burning());
  // Kept now because the shatter lowers the id.
  const int steelId = steel.crateId;
  // Glass has 10 hitpoints, so this breaks it. Neighbours are renamed within the call, and the
  // name is the signal they act on in their next frame.
  glass.Hit(10, "slash");
  EXPECT_EQ(steel.object().name(), "hit-by-glass");
  EXPECT_EQ(wood.object().name(), "hit-by-glass");
  EXPECT_EQ(burning.object().name(), "crate-burning");
  Frame();
  // Steel ids run from 12 to 17 and are folded onto weak wood, 0 to 5: 14 becomes 8, then 8 % 6 =
  // 2.
  EXPECT_EQ(steel.crateId, (steelId - 6) % 6);
  EXPECT_EQ(steel.crateType, "wood");
  EXPECT_EQ(steel.hitpoints, 20);
  EXPECT_EQ(steel.object().name(), "crate-wood");
  EXPECT_TRUE(steel.isShaking);
  EXPECT_LE(wood.hitpoints, 20);
  EXPECT_LT(wood.crateId, 6);
  EXPECT_EQ(burning.crateType, "burning");

  // On the vehicles a shatter reaches 18 either way.
  game_control::levelKind = "type-c";
  Floor(110, -3, 30);
  crate& pane = Crate({100, -1.5f, 0}, "crate-glass");
  // 17 from the pane, just within reach; the next crate is 20 away and keeps its name.
  crate& within = Crate({117, -1.5f, 0}, "crate-steel");
  crate& beyond = Crate({120, -1.5f, 0}, "crate-steel");
  pane.Hit(10, "slash");
  EXPECT_EQ(within.object().name(), "hit-by-glass");
  EXPECT_EQ(beyond.object().name(), "crate-steel");
}

TEST_F(world, ExplosionsDestroyAndTheTutorialBreakWithoutLootOrCount) {
  game_control::lootChances = {0, 0, 0, 0, 0};  // every draw is a coin
  struct count_case {
    const char* how;
    bool counted;
  };
  for (const count_case& c : {count_case{"slash", true}, count_case{"explosion", false}, count_case{"destroy", false},
                              count_case{"tutorial", false}}) {
    SCOPED_TRACE(c.how);
    game_control::cratesSmashed = 0;
    // Set before the crate is made, so that its set-up already sees the tutorial.
    game_control::isTutorial = c.how == std::string("tutorial");
    crate& k = Crate({0, 50, 0}, "crate-wood-weak");
    object_ref ref = k.object();
    scene_object* blast = nullptr;
    // A blast is no single blow: it wears the crate down each frame while near. At the centre a
    // frame costs 7.5 before rounding, so 20 hitpoints need several frames.
    if (c.how == std::string("explosion")) {
      blast = &CreateObject("explosion");
      blast->SetTag("explosion");
      blast->transform().SetPosition({0.5f, 50, 0});
      Frames(5);
    } else {
      k.Hit(100, c.how == std::string("destroy") ? "destroy" : "slash");
    }
    EXPECT_TRUE(Gone(ref));
    EXPECT_EQ(game_control::cratesSmashed, c.counted ? 1 : 0);
    EXPECT_EQ(Count("loot"), c.counted ? 1 : 0);
    Remove(blast);
    // Loot left lying would be counted again in the next case.
    for (scene_object* l : AllTagged("loot")) Remove(l);
    Frame();
  }
}

TEST_F(world, BlastsWearCratesDownFrameByFrame) {
  // The top at 48.5 holds the crate at y 50, so its distance to the blast depends only on where
  // the blast is put.
  Floor(0, 48.5f);
  crate& k = Crate({0, 50, 0}, "crate-steel");
  scene_object& blast = CreateObject("explosion");
  blast.SetTag("explosion");
  blast.transform().SetPosition({0, 50, 0});
  Frame();
  // 4.5 * 100 / 60 is 7.5, rounded to a whole number before it is taken off.
  EXPECT_EQ(k.hitpoints, 100 - RoundToInt(4.5 * 100 * kDt));  // 450 a second at the centre
  blast.transform().SetPosition({4.6f, 50, 0});
  Frame();
  // The same value as a frame ago: at 4.6 away the blast takes nothing more.
  EXPECT_EQ(k.hitpoints, 100 - RoundToInt(4.5 * 100 * kDt));  // out of reach
}

TEST_F(world, OrphansBecomeCoinsOnceTheGoalIsCovered) {
  Floor(0, -3, 12);
  game_control::orphanGoal = 2;
  game_control::orphans = 1;
  crate& a = Crate({0, -1.5f, 0});
  // One orphan is saved and none is present, so one is still wanted towards the goal of 2.
  a.CreateLoot("orphan", At(a));
  EXPECT_EQ(Count("orphan"), 1);
  a.CreateLoot("orphan", At(a));  // 1 saved + 1 present covers the goal
  EXPECT_EQ(Count("orphan"), 1);
  EXPECT_EQ(Count("loot"), 1);
  // The orphan stands on the floor under the crate.
  scene_object* o = FirstTagged("orphan");
  EXPECT_EQ(o->parent()->name(), "border-floor");
  EXPECT_NEAR(At(*o).y, -3, 1e-4f);
}

TEST_F(world, AClawCrateDropsABombOrNothing) {
  scene_object& claw = CreateObject("claw");
  claw.SetTag("claw");
  game_control::lootChances = {0, 0, 0, 0, 0};
  crate& held = Crate({0, 7.5f, 0}, "crate-wood", &claw);
  held.Hit(100, "slash");
  EXPECT_EQ(Count("loot"), 0);                                             // no coin from a claw
  EXPECT_TRUE(e->resources().requested().count("template:prefabs/bomb"));  // no bomb template yet: nothing

  // Clears the record of the failed bomb request, so the check below speaks for the second crate
  // alone.
  e->resources().ForgetMissing();
  // With no bomb in the table, a claw crate has nothing it may drop and asks for no template.
  game_control::lootNames = {"health", "spitter", "diamond", "orphan", "diamond"};
  crate& other = Crate({0, 7.5f, 0}, "crate-wood", &claw);
  other.Hit(100, "slash");
  EXPECT_EQ(Count("loot"), 0);
  EXPECT_TRUE(e->resources().missing().empty());
  // Both crates count as smashed although neither left loot.
  EXPECT_EQ(game_control::cratesSmashed, 2);
}

TEST_F(world, TheLootTableIsWalkedByRunningSum) {
  game_control::lootNames = {"bomb", "spitter", "health", "orphan", "diamond"};
  // The running sums are 0, 0, 50, 50, 100: the lower half of the draws gives health, the upper
  // half diamonds, and entries with chance 0 can't be reached.
  game_control::lootChances = {0, 0, 50, 0, 50};
  int health = 0, diamonds = 0, coins = 0;
  for (int i = 0; i < 200; ++i) {
    crate& k = Crate({0, 50, 0}, "crate-wood-weak");
    k.mute = true;  // no debris piling up
    k.Hit(100, "slash");
    for (scene_object* l : AllTagged("loot")) {
      if (l->removing()) continue;
      health += l->name() == "health", diamonds += l->name() == "diamond", coins += l->name() == "coin";
      Remove(l);
    }
    Frame();
  }
  EXPECT_EQ(health + diamonds, 200);
  EXPECT_EQ(coins, 0);
  // About 100 of each are expected; 60 leaves wide room for chance, and the engine's fixed seed
  // makes the run repeatable.
  EXPECT_GT(health, 60);
  EXPECT_GT(diamonds, 60);
  EXPECT_EQ(game_control::diamondsDropped, diamonds);
}

TEST_F(world, SignalsAreServedOneAFrameAndOthersAreLeftAlone) {
  crate& k = Crate({0, 50, 0}, "crate-steel");
  object_ref ref = k.object();
  SendHit(k.object(), "fireball");
  SendHit(k.object(), "destroy");
  // Steel ignores a slash, so the crate could only break this frame if the destroy was the one
  // served.
  SendHit(k.object(), "slash");
  Frame();  // the destroy comes first among those it knows
  EXPECT_TRUE(Gone(ref));

  crate& w = Crate({0, 50, 0}, "crate-wood");
  // Set by hand because "crate-wood" may be drawn with either 20 or 50 hitpoints.
  w.hitpoints = 50;
  SendHit(w.object(), "slash");
  SendHit(w.object(), "slash");
  Frame();
  EXPECT_EQ(w.hitpoints, 40);
  // The served signal is used up and the other waits under the crate for the next frame.
  EXPECT_EQ(HitsUnder(w.object()).size(), 1u);
  Frame();
  EXPECT_EQ(w.hitpoints, 30);

  crate& x = Crate({0, 50, 0}, "crate-wood");
  x.hitpoints = 50;
  for (const char* name : {"slash-critical", "slash-sideways", "projectile"}) SendHit(x.object(), name);
  Frame();
  EXPECT_EQ(x.hitpoints, 50) << "a crate knows its blows by their exact names";
  // Unknown signals are not used up either; all three still hang under the crate.
  EXPECT_EQ(HitsUnder(x.object()).size(), 3u);
}

TEST_F(world, RemovalAtTheFieldsEdgeIsSilentAndLeavesNothing) {
  game_control::levelKind = "type-b";
  Floor(70, -3, 12);
  // On this level kind the boundary lies at x 70.5, so a crate at 71 is already past it.
  crate& k = Crate({71, -1.5f, 0});
  object_ref ref = k.object();
  Frame();
  EXPECT_TRUE(Gone(ref));
  EXPECT_EQ(Objects("audio-source"), 0);
  EXPECT_EQ(Objects("breaking-crate"), 0);
  EXPECT_EQ(Count("loot"), 0);
  EXPECT_EQ(game_control::cratesSmashed, 0);
}

TEST_F(world, ABurningCrateBurnsDownInSixteenSecondsAndLeavesNoDebris) {
  Floor(0, -3, 12);
  crate& k = Crate({0, -1.5f, 0}, "crate-wood");
  object_ref ref = k.object();
  scene_object& fireball = CreateObject("fireball");
  fireball.SetTag("fireball");
  // Called directly, without a collision; the first step of burning takes effect within the call,
  // so the checks below need no frame.
  k.OnContact(fireball);
  EXPECT_EQ(k.crateType, "burning");
  EXPECT_EQ(k.object().name(), "crate-burning");
  EXPECT_EQ(k.hitpoints, 10);
  Seconds(8);
  // Height shrinks evenly: 8 of 16 seconds leave half, and the box goes from 2.3 to 1.15 with it.
  EXPECT_NEAR(k.scaleY, 0.5f, 0.01f);
  EXPECT_NEAR(k.boxCollider->size().y, 2.3f * 0.5f, 0.02f);
  EXPECT_NEAR(At(k).y - k.boxCollider->size().y / 2 + k.boxCollider->offset().y, -3, 0.01f);  // its foot stays
  EXPECT_GT(Objects("flame"), 0);
  // 15.9 seconds in all, then 16.1 after the next step, so the end is pinned from both sides.
  Seconds(7.9f);
  EXPECT_FALSE(Gone(ref));
  Seconds(0.2f);
  EXPECT_TRUE(Gone(ref));
  EXPECT_EQ(Objects("audio-source"), 1);  // the burning sound, at a lowered pitch
  EXPECT_EQ(Objects("breaking-crate"), 0);
  EXPECT_EQ(game_control::cratesSmashed, 0);
  EXPECT_EQ(Count("loot"), 0);

  crate& steel = Crate({0, -1.5f, 0}, "crate-steel");
  steel.OnContact(fireball);
  EXPECT_EQ(steel.crateType, "steel");
}

TEST_F(world, DebrisFliesApartFadesWithinASecondAndLeavesNothing) {
  Floor(0, -3, 30);
  crate& k = Crate({0, -1.5f, 0}, "crate-wood");
  // Counted with the crate still there, hence the one less expected at the end.
  const size_t before = e->scene().count();
  k.Hit(100, "slash");
  ASSERT_EQ(Objects("breaking-crate"), 7);
  // Half a second, by which the alpha has gone from 1 to about 0.5.
  Frames(30);
  for (auto& o : e->scene().objects())
    if (o->name() == "breaking-crate") {
      const mesh_view* mesh = o->FindBehaviour<mesh_view>();
      EXPECT_NEAR(mesh->material->tint.a, 0.5f, 0.02f);
      EXPECT_NE(mesh->material, game_fix::breakingCrateMaterial);  // each fades on its own copy
    }
  // 61 frames since the break, just over the second a piece lasts.
  Frames(31);
  EXPECT_EQ(Objects("breaking-crate"), 0);
  // Loot and orphans stay until taken, so they are cleared by hand to leave only what should end
  // by itself.
  for (scene_object* l : AllTagged("loot")) Remove(l);
  for (scene_object* l : AllTagged("orphan")) Remove(l);
  Frames(600);  // sounds and indicators end too
  EXPECT_LE(e->scene().count(), before - 1);
}

}  // namespace
}  // namespace crate_test
