// Animated floats and colours stepped by hand with fixed tick lengths: the
// easing curve, snapping to the end, durations shorter than a tick and the
// per-channel colour steps.
#include <gtest/gtest.h>

#include <vector>

#include "animation/animated_property.h"

namespace {

// Values after each tick until the animation reports no step.
std::vector<float> RunFloat(TAnimatedFloat& A, int32_t Step) {
  std::vector<float> Seen;
  while (A.NextStep(Step)) Seen.push_back(*A.Value);
  return Seen;
}

}  // namespace

TEST(AnimatedFloat, EasesOutAndEndsExactlyAtTheTarget) {
  float V = -1;
  TAnimatedFloat A;
  A.Start(0, 100, 1000, &V);
  EXPECT_EQ(V, 0) << "starts at the start value";
  EXPECT_FLOAT_EQ(A.Position, 0.01f);
  std::vector<float> Seen = RunFloat(A, 10);
  // 100 steps of 10 ms; the last one may only confirm the end.
  ASSERT_GE(Seen.size(), 99u);
  ASSERT_LE(Seen.size(), 101u);
  EXPECT_NEAR(Seen[49], 70, 1.0) << "half time: t + sin(pi t) / 5 = 0.7";
  EXPECT_GT(Seen[9], 15) << "fast at first";
  for (size_t i = 1; i < Seen.size(); ++i) EXPECT_GE(Seen[i], Seen[i - 1]) << i;
  EXPECT_EQ(Seen.back(), 100.0f);
  EXPECT_FALSE(A.Active());
  EXPECT_FALSE(A.NextStep(10)) << "a finished animation makes no step";
}

TEST(AnimatedFloat, SlowTicksKeepTheDuration) {
  // The same second in 50 ms ticks: about half way after 250 ms, done after 1 s.
  float V = 0;
  TAnimatedFloat A;
  A.Start(0, 100, 1000, &V);
  std::vector<float> Seen = RunFloat(A, 50);
  ASSERT_GE(Seen.size(), 19u);
  ASSERT_LE(Seen.size(), 21u);
  EXPECT_NEAR(Seen[9], 70, 6);
  EXPECT_EQ(Seen.back(), 100.0f);
}

TEST(AnimatedFloat, TinyChangesAndShortDurationsFinishAtOnce) {
  float V = 5;
  TAnimatedFloat Tiny;
  Tiny.Start(5, 5.000001f, 1000, &V);
  EXPECT_FALSE(Tiny.Active());
  EXPECT_EQ(V, 5.000001f);

  float W = 0;
  TAnimatedFloat Short;
  Short.Start(0, 40, 7, &W);  // shorter than one 10 ms tick
  EXPECT_TRUE(Short.Active());
  EXPECT_TRUE(Short.NextStep(10));
  EXPECT_EQ(W, 40);
  EXPECT_FALSE(Short.Active());
}

TEST(AnimatedFloat, ASetterReplacesTheWriteAndValuesNearTheEndSnap) {
  float Field = 0;
  std::vector<float> Calls;
  TAnimatedFloat A;
  A.Setter = [&](float v) { Calls.push_back(v); };
  A.Start(0, 200, 1000, &Field);
  A.SetValue(198.5f);  // within 1 % of the 200 distance
  A.SetValue(190);
  EXPECT_EQ(Field, 0) << "the field is left to the setter";
  ASSERT_GE(Calls.size(), 2u);
  EXPECT_EQ(Calls[Calls.size() - 2], 200);
  EXPECT_EQ(Calls.back(), 190);
}

TEST(AnimatedColor, ChannelsMoveLinearlyAndEndAtTheTarget) {
  uint32_t C = 0;
  TAnimatedColor A;
  A.Start(0xFF000080u, 0x80FF0000u, 100, &C);  // 10 steps of 10 ms
  EXPECT_EQ(C, 0xFF000080u);
  std::vector<uint32_t> Seen;
  while (A.NextStep(10)) Seen.push_back(C);
  // Step a of 10 on tick a + 1 (the first tick repeats the start); the tick
  // that reaches the last step shows the end colour: 10 ticks.
  ASSERT_EQ(Seen.size(), 10u);
  EXPECT_EQ(Seen[0], 0xFF000080u);
  // One step: alpha 255 - 127 / 10, red 0 + 255 / 10, blue 128 - 128 / 10, each
  // product divided with truncation toward zero.
  EXPECT_EQ(Seen[1], 0xF3190074u);
  EXPECT_EQ(Seen[5], 0xC07F0040u) << "half way: 255 - 63, 127, 64";
  EXPECT_EQ(Seen.back(), 0x80FF0000u);
  EXPECT_FALSE(A.Active());
}
