/*
 * An empty test that passes whenever the test binary builds and runs.
 */
#include <gtest/gtest.h>
TEST(Battle, Builds) {}
