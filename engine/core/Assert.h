#pragma once
// Programming errors fail fast in every build type: a broken invariant must not limp on.
#include <cstdio>
#include <cstdlib>

#define CORVANS_ASSERT(cond, msg)                                                               \
  do {                                                                                          \
    if (!(cond)) {                                                                              \
      std::fprintf(stderr, "assertion failed: %s (%s) at %s:%d\n", msg, #cond, __FILE__, __LINE__); \
      std::abort();                                                                             \
    }                                                                                           \
  } while (0)
