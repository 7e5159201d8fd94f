#pragma once

// Whether this build may start threads. A web page built without thread support cannot: there
// the work meant for a background thread is done on the calling one.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kCanStartThreads = false;
#else
inline constexpr bool kCanStartThreads = true;
#endif
