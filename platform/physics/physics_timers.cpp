// Box2D times each phase of every step for its profile, and Debian's library has no switch to turn
// that off: b2World::Step and Solve construct and read b2Timer around every phase, and each read is
// a gettimeofday call (a tenth of a busy level's frame where the clock is not in the vDSO). Nothing
// here reads the profile, so the game's own definitions take the library's place: the library calls
// them through its procedure linkage table, and the program's definitions come first.
//
// The web page links its own static Box2D, whose timer has other members and whose own definitions
// would clash with these: it keeps the library's timers.
#include <box2d/b2_timer.h>

namespace physics_detail {
// Referenced by the world so that the linker keeps this file in every program that has physics.
#if defined(__EMSCRIPTEN__)
extern const bool kBox2DTimersIdle = false;
#else
extern const bool kBox2DTimersIdle = true;
#endif
}  // namespace physics_detail

#if !defined(__EMSCRIPTEN__)
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0; }
#endif
