// Transitions started by style resolution: which changes animate, the values
// they pass through as the document is stepped, leaving before the end, and
// elements that go away while their animation runs.
#include <gtest/gtest.h>

#include "animation_test_support.h"
#include "css/ht_style_sheet.h"
#include "engine/style/element_style.h"

namespace {

// Steps the document as ticks do: Animate, then the restyle a colour step asks for.
void Step(THtDocument& Doc, int32_t Ms, int Times = 1) {
  for (int i = 0; i < Times; ++i) {
    Doc.Animate(Ms);
    // The restyle belongs inside the loop, so that the next Animate meets the style as it would
    // between real ticks. Clearing the flag means a later pass restyles only when its own step
    // asks for it.
    if (Doc.fChanged) {
      Doc.CalcStyle(Doc.Styles.get());
      Doc.fChanged = false;
    }
  }
}

uint8_t Blue(uint32_t c) {
  // Blue is the lowest byte of a colour, so 0xFF0000FF gives 255.
  return static_cast<uint8_t>(c & 0xFF);
}

}  // namespace

// The hover is taken away halfway through a one-second fade. The way back must start from the
// colour on screen, not from full blue, and must replace the running animation instead of joining
// it.
TEST(StyleTransitions, LeavingBeforeTheEndAnimatesBackFromTheColourReached) {
  TAnimDoc D(
      "<style>#s {color: #000000} #s {transition: color 1s} #s:hover {color: #0000ff}</style>"
      "<span id=s>x</span>");
  TElement* S = D.ById(u"s");
  D.SetState(S, pcHover, true);
  ASSERT_EQ(D.AnimationCount(), 1);
  EXPECT_EQ(S->fStyle->fTextColor, 0xFF000000u) << "starts from the old colour";
  EXPECT_TRUE(D.Doc->SubscribedtoAnimation);

  Step(*D.Doc, 10, 50);
  const uint32_t Reached = S->fStyle->fTextColor;
  // The first tick repeats the start colour, so 50 ticks make 49 of the 100 steps: 255 x 49 / 100
  // is 124, within 4 of 127.
  EXPECT_NEAR(Blue(Reached), 127, 4) << "linear: half the way after half the time";
  EXPECT_EQ(D.AnimationCount(), 1) << "the restyles of each colour step did not restart it";

  D.SetState(S, pcHover, false);
  EXPECT_EQ(S->fStyle->fTextColor, Reached) << "the way back starts where it was";
  // Two animations here would both be writing the same colour field.
  ASSERT_EQ(D.AnimationCount(), 1) << "the animation towards the hover colour is gone";
  Step(*D.Doc, 10, 20);
  EXPECT_LT(Blue(S->fStyle->fTextColor), Blue(Reached));
  // With the 20 ticks before, this makes 120, more than the 100 that one second takes, so the
  // animation has ended and been dropped.
  Step(*D.Doc, 10, 100);
  EXPECT_EQ(S->fStyle->fTextColor, 0xFF000000u) << "ends at the colour without hover";
  EXPECT_EQ(D.AnimationCount(), 0);
}

// Both blocks share one transition and differ only in how far the hover moves the width: 0.005 for
// the first, 200 for the second.
TEST(StyleTransitions, WidthAnimatesUnlessTheChangeIsTiny) {
  TAnimDoc D(
      "<style>div {width: 100px} div {transition: width 1s}"
      " #a:hover {width: 100.005px} #b:hover {width: 300px}</style>"
      "<div id=a>a</div><div id=b>b</div>");
  TElement* A = D.ById(u"a");
  D.SetState(A, pcHover, true);
  EXPECT_EQ(D.AnimationCount(), 0);
  EXPECT_EQ(A->fStyle->Width.fValue, 100.0f) << "a change of at most 0.01 keeps the old value";

  TElement* B = D.ById(u"b");
  D.SetState(B, pcHover, true);
  ASSERT_EQ(D.AnimationCount(), 1);
  EXPECT_EQ(B->fStyle->Width.fValue, 100.0f);
  // Cleared by hand, so that finding it set below is due to the width steps and not to the hover's
  // own restyle.
  D.Doc->NeedRecalc = false;
  Step(*D.Doc, 10, 50);
  // The easing gives 0.5 + sin(pi / 2) / 5 = 0.7 at half time. One tick there is worth about 2
  // pixels, so a tolerance of 3 allows for being a single tick off.
  EXPECT_NEAR(B->fStyle->Width.fValue, 240, 3) << "100 + 200 x 0.7 at half time";
  EXPECT_TRUE(D.Doc->NeedRecalc) << "a width step needs a new layout";
  EXPECT_EQ(B->fStyle->Width.GetPixels(), RoundToInt(B->fStyle->Width.fValue))
      << "the pixel cache follows each step";
  Step(*D.Doc, 10, 60);
  EXPECT_EQ(B->fStyle->Width.fValue, 300.0f);
  EXPECT_EQ(D.AnimationCount(), 0);
}

// A shadow has to exist while it fades in either direction, although the rules without hover
// declare none. The fade therefore runs on the shadow's own opacity.
TEST(StyleTransitions, ShadowsFadeInAndOutInPlace) {
  TAnimDoc D(
      "<style>#p {transition: box-shadow 200ms}"
      " #p:hover {box-shadow: 2px 3px 4px #ff0000}</style>"
      "<div id=p>p</div>");
  TElement* P = D.ById(u"p");
  D.SetState(P, pcHover, true);
  ASSERT_NE(P->fStyle->BoxShadow, nullptr);
  EXPECT_EQ(D.AnimationCount(), 2) << "opacity and colour";
  EXPECT_EQ(P->fStyle->BoxShadow->Opacity, 0.0f) << "a new shadow fades in from nothing";
  // 200 ms are 20 ticks; the 10 extra let both animations finish.
  Step(*D.Doc, 10, 30);
  EXPECT_EQ(P->fStyle->BoxShadow->Opacity, 1.0f);
  EXPECT_EQ(P->fStyle->BoxShadow->Color, 0xFFFF0000u);

  D.SetState(P, pcHover, false);
  ASSERT_NE(P->fStyle->BoxShadow, nullptr);
  EXPECT_EQ(P->fStyle->BoxShadow->Opacity, 1.0f) << "fading out starts fully visible";
  EXPECT_EQ(P->fStyle->BoxShadow->Color, 0xFFFF0000u) << "with the old look";
  EXPECT_EQ(P->fStyle->BoxShadow->HOffset.GetPixels(), 2);
  // Ten of the 20 ticks leave the fade midway, so the opacity must lie strictly between its ends.
  Step(*D.Doc, 10, 10);
  EXPECT_GT(P->fStyle->BoxShadow->Opacity, 0.0f);
  EXPECT_LT(P->fStyle->BoxShadow->Opacity, 1.0f);
  Step(*D.Doc, 10, 20);
  // The faded shadow is still attached to the style at zero opacity, which is why it can be read
  // here without a null check.
  EXPECT_EQ(P->fStyle->BoxShadow->Opacity, 0.0f);
}

TEST(StyleTransitions, ChangesWithoutATransitionOrBeforeThePaintJump) {
  TAnimDoc D(
      "<style>#s {color: #000000; background-color: #ffffff} #s {transition: color 1s}"
      " #s:hover {color: #0000ff; background-color: #ff0000}</style>"
      "<span id=s>x</span>");
  TElement* S = D.ById(u"s");
  D.SetState(S, pcHover, true);
  EXPECT_EQ(S->fStyle->Background.Color, 0xFFFF0000u) << "no transition declared for it";
  // One and not two: the background changed in the same restyle but has no animation.
  EXPECT_EQ(D.AnimationCount(), 1);

  TAnimDoc Fresh(
      "<style>#s {transition: color 1s} #s:hover {color: #0000ff}</style>"
      "<span id=s>x</span>");
  // TAnimDoc marks the whole tree as painted, so the mark is taken off the document and the
  // element again to stand for a page not yet shown.
  Fresh.Doc->Flags.Exclude(efDrawed);
  TElement* F = Fresh.ById(u"s");
  F->Flags.Exclude(efDrawed);
  Fresh.SetState(F, pcHover, true);
  EXPECT_EQ(F->fStyle->fTextColor, 0xFF0000FFu) << "never painted: nothing to fade from";
  EXPECT_EQ(Fresh.AnimationCount(), 0);
}

TEST(StyleTransitions, AnElementRemovedMidAnimationIsNeverWritten) {
  TAnimDoc D(
      "<style>div {width: 10px} div {transition: width 1s} div:hover {width: 90px}"
      " #c {color: #000000} #c {transition: color 1s} #c:hover {color: #00ff00}</style>"
      "<div id=d>d</div><span id=c>c</span>");
  D.SetState(D.ById(u"d"), pcHover, true);
  D.SetState(D.ById(u"c"), pcHover, true);
  ASSERT_EQ(D.AnimationCount(), 2);
  // Five of 100 ticks: both animations are still under way when the tree is replaced.
  Step(*D.Doc, 10, 5);
  // A new page replaces the tree; the running animations point into the old one
  // (AddressSanitizer reports any write into it).
  D.Doc->Parse(u"<p>new</p>");
  // A single step is enough, since it must drop the old animations before writing any value.
  Step(*D.Doc, 10, 1);
  EXPECT_EQ(D.AnimationCount(), 0);
}

TEST(StyleTransitions, ATransitionOnOneOfTwoIdenticalSiblingsStaysOnIt) {
  TAnimDoc D(
      "<style>p {color: #000000; width: 100px; transition: color 1s}"
      " p:hover {color: #0000ff}</style><p id=a>a</p><p id=b>b</p>");
  TElement* A = D.ById(u"a");
  TElement* B = D.ById(u"b");
  // The test means something only if the two share a base: a step written into that base would
  // show up in the other paragraph.
  ASSERT_EQ(A->fStyle->Base(), B->fStyle->Base()) << "the siblings start from one base";
  D.SetState(A, pcHover, true);
  ASSERT_EQ(D.AnimationCount(), 1);
  Step(*D.Doc, 10, 50);
  EXPECT_GT(Blue(A->fStyle->fTextColor), 100);
  EXPECT_EQ(B->fStyle->fTextColor, 0xFF000000u);
  Step(*D.Doc, 10, 60);
  EXPECT_EQ(A->fStyle->fTextColor, 0xFF0000FFu);
  EXPECT_EQ(B->fStyle->fTextColor, 0xFF000000u);
  // Even the finished animation has left the base alone; the blue lives in the first paragraph's
  // own style.
  EXPECT_EQ(A->fStyle->Base()->fTextColor, B->fStyle->Base()->fTextColor);
  EXPECT_EQ(D.AnimationCount(), 0);
}
