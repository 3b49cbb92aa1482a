// A transition on one of two siblings that shared their computed style runs
// in that sibling's own copy: the other never sees a step of it.
#include <gtest/gtest.h>

#include "animation_test_support.h"
#include "css/ht_style_sheet.h"
#include "engine/style/element_style.h"

TEST(SharedStyleTransition, RunsInTheCopyOfTheSiblingItAnimates) {
  TAnimDoc D(
      "<style>span {color: #000000} span:hover {color: #0000ff; transition: color 1s}</style>"
      "<div><span id=a>x</span><span id=b>y</span></div>");
  TElement* A = D.ById(u"a");
  TElement* B = D.ById(u"b");
  ASSERT_EQ(A->fStyle, B->fStyle) << "equal before the hover";
  D.SetState(B, pcHover, true);
  ASSERT_EQ(D.AnimationCount(), 1);
  ASSERT_NE(A->fStyle, B->fStyle);
  for (int i = 0; i < 50; ++i) {
    D.Doc->Animate(10);
    if (D.Doc->fChanged) {
      D.Doc->CalcStyle(D.Doc->Styles.get());
      D.Doc->fChanged = false;
    }
  }
  EXPECT_NE(B->fStyle->fTextColor, 0xFF000000u) << "on its way to blue";
  EXPECT_EQ(A->fStyle->fTextColor, 0xFF000000u);
  EXPECT_EQ(A->fStyle->Transitions, nullptr);
  EXPECT_FALSE(A->fStyle->CurrentPC.Contains(pcHover));
}
