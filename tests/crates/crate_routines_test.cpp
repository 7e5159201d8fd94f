// Thugs climbing out of crates, adoption on belts, the tutorial's crate groups and stars.
#include "platform/draw/sprite_view.hpp"
#include "tests/crates/crate_world.hpp"

namespace crate_test {
namespace {

// Runs the longer crate routines frame by frame and checks what they change around them: thugs
// released, neighbours adopted, the tutorial stage moved on, a star's hit taken. The thug cases
// share a level of kind "type-a" with a floor and an object tagged "Player" on the left, placed
// after the common set-up because that sets another level kind. Each then starts SpawnEnemy on a
// crate and waits for crateOpened, up to a limit, so a refusal is shown by the time running out.
class thug_release : public with_thugs {
 protected:
  void SetUp() override {
    with_thugs::SetUp();
    game_control::levelKind = "type-a";
    game_control::gameStarted = true;
    Floor(0, -3, 60);
    hero = &CreateObject("player");
    hero->SetTag("Player");
    hero->transform().SetPosition({-9, -3, 0});
  }
  // A crate on the floor (or where told) whose routine tries every 1..4 seconds, for 30 seconds.
  bool Releases(crate& k) {
    object_ref ref = k.object();
    k.StartResumable("SpawnEnemy", k.SpawnEnemy());
    bool opened = false;
    // The crate can vanish while waiting, as a burning one does after 16 seconds, so ref is tested
    // before crateOpened is read.
    for (int i = 0; i < 30 * 60 && ref && !opened; ++i) {
      Frame();
      opened = ref && k.crateOpened;
    }
    return opened;
  }
  scene_object* hero = nullptr;
};

TEST_F(thug_release, AThugClimbsOutTowardsTheHeroWhenThereIsRoom) {
  crate& k = Crate({0, -1.5f, 0}, "crate-wood");
  ASSERT_TRUE(Releases(k));
  scene_object* thug = Find("thug-crate");
  ASSERT_NE(thug, nullptr);
  // At the crate's foot, half its height below the centre, and 2 nearer in z.
  EXPECT_EQ(At(*thug), At(k) + vec3(0, -1.5f, -2));
  // An opened crate is left no stronger than weak wood.
  EXPECT_LE(k.hitpoints, 20);
  EXPECT_EQ(k.child->FindBehaviour<sprite_view>()->sprite, game_fix::sprite_openWoodCrate);
  EXPECT_NE(Find("crate-cover"), nullptr);  // the lid flies off
  Frames(5 * 60);
  EXPECT_FALSE(k.ResumableRunning("SpawnEnemy"));  // one thug a crate
  EXPECT_EQ(Count("thug"), 1);
}

TEST_F(thug_release, NoThugFromHeldStackedGlassBurningOrCrowdedCrates) {
  for (const char* what :
       {"held by a claw", "stacked", "glass", "burning", "three thugs about", "a crate beside it on the hero's side"}) {
    SCOPED_TRACE(what);
    const std::string w = what;
    std::vector<scene_object*> extra;
    scene_object* parent = nullptr;
    vec3 at{0, -1.5f, 0};
    if (w == "held by a claw") {
      parent = &CreateObject("claw");
      parent->SetTag("claw");
      at = {0, 7.5f, 0};
    } else if (w == "stacked") {
      parent = &Crate({0, -1.5f, 0}, "crate-steel").object();
      // One crate height above the steel one, whose child it is.
      at = {0, 1.5f, 0};
    } else if (w == "three thugs about") {
      for (int i = 0; i < 3; ++i) {
        scene_object& t = CreateObject("thug");
        t.SetTag("thug");
        extra.push_back(&t);
      }
    } else if (w == "a crate beside it on the hero's side") {
      // The shelf's top at 0 puts this crate 3 to the left and 3 higher; the hero stands at x -9,
      // so that is the side the thug would take.
      extra.push_back(&Crate({-3, 1.5f, 0}, "crate-steel", &Floor(-3, 0, 3, "border-shelf")).object());
    }
    crate& k = Crate(at, w == "glass" ? "crate-glass" : "crate-wood", parent);
    object_ref ref = k.object();
    // Started before the thug routine, so the crate is already alight when that first tries.
    if (w == "burning") k.StartResumable("Burning", k.Burning());
    EXPECT_FALSE(Releases(k));
    EXPECT_EQ(Find("thug-crate"), nullptr);
    for (scene_object* o : extra) Remove(o->parent() ? o->parent() : o);
    Remove(parent);
    // The burning crate has long gone by now, so the reference must be tested first.
    if (ref) Remove(*ref);
    Frame();
  }
}

TEST_F(thug_release, FarFromTheHeroOutsideTheLaneLevelsNoThugComes) {
  game_control::levelKind = "type-c";
  // 25 from the crate, too far; the second half of the test shows that 19 is near enough.
  hero->transform().SetPosition({-25, -3, 0});
  crate& far = Crate({0, -1.5f, 0}, "crate-wood");
  EXPECT_FALSE(Releases(far));
  hero->transform().SetPosition({-10, -3, 0});
  crate& near = Crate({9, -1.5f, 0}, "crate-wood");  // 19 from the hero
  EXPECT_TRUE(Releases(near));
}

TEST_F(world, ABeltCrateAdoptsTheCrateThatComesDownBesideItAndLowersIt) {
  scene_object* belt = CopyTemplate(Resources().Template("prefabs/conveyor"), {0, 0, 0});
  (void)belt;
  crate& riding = Crate({0, 2.2f, 0});
  // Made under a parent, so it is not free to fall while set-up runs; the next line lets it go.
  crate& beside = Crate({2.5f, 4.0f, 0}, "crate-wood", &CreateObject("hook"));
  beside.transform().SetParent(nullptr);  // free, just above the belt crate's level
  Frame();
  EXPECT_EQ(beside.object().parent(), &riding.object());
  // Moved from 2.5 to exactly one crate width beside the one that adopts it.
  EXPECT_FLOAT_EQ(beside.transform().positionInParent().x, 3);
  Seconds(0.5f);
  // Half a second is enough to lower it from 4.0 to the belt crate's level.
  EXPECT_NEAR(At(beside).y, At(riding).y, 1e-4f);
  EXPECT_NEAR(At(beside).x - At(riding).x, 3, 1e-4f);  // rides along beside it
}

TEST_F(world, TheTutorialsCrateGroupsMoveItOnWhenTheLastCrateGoes) {
  game_control::isTutorial = true;
  game_control::tutorialStage = 4;
  crate& a = Crate({0, 50, 0});
  crate& b = Crate({5, 50, 0});
  a.Hit(100, "destroy");
  EXPECT_EQ(game_control::tutorialStage, 4);
  // The tag changes within the call, with no frame run, so a no longer carries its old tag when b
  // is hit.
  EXPECT_EQ(a.object().tag(), "hit");
  b.Hit(100, "destroy");
  EXPECT_EQ(game_control::tutorialStage, 5);
  EXPECT_EQ(Count("loot"), 0);
}

TEST_F(world, AThrownStarStrikesTheCrateItTouches) {
  crate& k = Crate({0, 0, 0}, "crate-wood");
  k.hitpoints = 50;
  scene_object& star = CreateObject("projectile");
  star.SetTag("projectile");
  star.transform().SetPosition({-4, 0, 0});
  star.AddBehaviour<box_shape>().SetSize({0.5f, 0.5f});
  star.AddBehaviour<physics_body>().SetKinematic(true);
  // At 0.2 a frame the star could cover 12 units, right through the crate; the loop stops at the
  // first loss of hitpoints.
  for (int i = 0; i < 60 && k.hitpoints == 50; ++i) {
    star.transform().MoveBy({0.2f, 0, 0});
    Frame();
  }
  // One touch costs 10, once.
  EXPECT_EQ(k.hitpoints, 40);
}

}  // namespace
}  // namespace crate_test
