// Inheritance, copying and comparing computed styles.
#include <gtest/gtest.h>

#include "tests/engine/style_test_helpers.h"

namespace {

// Every property the table knows, inherited or not.
const char* EverythingCss =
    "margin: 1px 2px 3px 4px; padding: 5px; border: 2px dashed blue; border-radius: 3px;"
    "background: red url(a.png) no-repeat; display: block; width: 10px; height: 11px;"
    "min-width: 1px; max-width: 99px; left: 1px; top: 2px; float: left; position: relative;"
    "overflow: hidden; text-align: center; vertical-align: top; color: green;"
    "font: bold italic 20px Arial; opacity: 0.5; zoom: 2; white-space: pre;"
    "text-shadow: blue 1px 2px; list-style-type: square; line-height: 30px; resize: both;"
    "border-collapse: collapse; border-spacing: 3px; direction: rtl; cursor: pointer;"
    "page-break-before: always; box-shadow: 1px 1px 1px black; transform: translate(3px);"
    "clear: both; draggable: true";

TEST(StyleInherit, OnlyInheritedPropertiesPass) {
  // C receives no CSS of its own, so what it holds after inherit came from P or is an initial
  // value. Fresh stays untouched as the reference for the initial ones.
  TElementStyle P, C, Fresh;
  ApplyCSS(P, EverythingCss);
  // The shared CSS text has no z-index, so the level is set directly.
  P.ZIndex = 7;
  C.inherit(&P);

  EXPECT_EQ(C.HAlign, thCenter);
  EXPECT_EQ(C.VAlign, vaTop);
  EXPECT_EQ(C.fTextColor, P.fTextColor);
  EXPECT_EQ(C.TextStyle, P.TextStyle);
  EXPECT_EQ(C.FontName, u"Arial");
  EXPECT_EQ(C.IntFontSize, 40);  // 20px under the inherited zoom 2
  EXPECT_EQ(C.ZIndex, 7);
  EXPECT_FLOAT_EQ(C.fOpacity, 0.5f);
  EXPECT_FLOAT_EQ(C.Zoom, 2);
  EXPECT_EQ(C.WhiteSpace, wsPre);
  ASSERT_NE(C.TextShadow, nullptr);
  EXPECT_NE(C.TextShadow, P.TextShadow);  // an own copy
  EXPECT_EQ(C.TextShadow->Color, 0xFF0000FFu);
  // A measure resolves through the style it points to. The copied shadow's offsets must therefore
  // point to the child; left on the parent they would use the parent's font and zoom, and would
  // dangle once the parent is gone.
  EXPECT_EQ(C.TextShadow->HOffset.Style, &C);
  EXPECT_EQ(C.ListStyleType, lstSquare);
  EXPECT_FLOAT_EQ(C.LineHeight.fValue, 30);
  EXPECT_EQ(C.LineHeight.Style, &C);
  EXPECT_EQ(C.Direction, cdRTL);
  EXPECT_EQ(C.BorderCollapse, bcCollapse);

  // Everything else keeps the child's own (initial) values.
  EXPECT_TRUE(CompareMeasures(C.Margin, C.Margin + 4, Fresh.Margin));
  // The arguments are the start and end of one range and the start of the other, so all four sides
  // are compared.
  EXPECT_TRUE(CompareMeasures(C.Padding, C.Padding + 4, Fresh.Padding));
  EXPECT_TRUE(C.Width.GetAuto());
  EXPECT_TRUE(C.Left.GetAuto());
  EXPECT_EQ(C.Border[0].Style, lsNone);
  EXPECT_FLOAT_EQ(C.Border[0].Radius.fValue, 0);
  EXPECT_EQ(C.Background.Color, NoColor);
  EXPECT_TRUE(C.Background.Image.empty());
  EXPECT_EQ(C.fDisplay, dsInline);
  EXPECT_EQ(C.Float, fNone);
  EXPECT_EQ(C.fPosition, epStatic);
  EXPECT_EQ(C.OverflowX, eoVisible);
  EXPECT_EQ(C.ElementCursor, ecAuto);
  EXPECT_EQ(C.PageBreakBefore, pbAuto);
  EXPECT_EQ(C.BoxShadow, nullptr);
  EXPECT_EQ(C.Transform, nullptr);
  EXPECT_EQ(C.Resize, erNone);
  EXPECT_FLOAT_EQ(C.BorderSpacingX.fValue, 0);
  EXPECT_TRUE(C.Clear.Empty());
  EXPECT_EQ(C.Draggable, dgFalse);
}

TEST(StyleInherit, RelativeFontSizesArriveResolved) {
  // em, % and ex sizes are handed down as pixels; zoom is counted once.
  for (float z : {1.0f, 2.0f}) {
    // With zoom 2 the parent resolves 2em to 2 x 16 x 2 = 64. The child must also end at 64:
    // inheriting "2em" would double the size again, and zooming the resolved 64 once more would
    // give 128.
    TElementStyle P, C;
    P.Zoom = z;
    ApplyCSS(P, "font-size: 2em");
    EXPECT_EQ(P.IntFontSize, 32 * z);
    C.inherit(&P);
    EXPECT_EQ(C.FontSize.fMUnit, muPX);
    EXPECT_EQ(C.IntFontSize, 32 * z) << "zoom " << z;
  }
  TElementStyle P, C;
  // Copying the unit is harmless for rem, because its base does not change from parent to child: 2
  // x 16 is 32 on both.
  ApplyCSS(P, "font-size: 2rem");
  C.inherit(&P);
  EXPECT_EQ(C.FontSize.fMUnit, muREM);  // not relative to the parent: copied as written
  EXPECT_EQ(C.IntFontSize, 32);
}

TEST(StyleInherit, NeutralZoomIsNotHandedDown) {
  TElementStyle P, C;
  // A parent zoom of 1 counts as not set, so the child's own 3 survives. A parent zoom other than
  // 1 does replace the child's, as the 2 in the first test shows.
  C.Zoom = 3;
  C.inherit(&P);
  EXPECT_FLOAT_EQ(C.Zoom, 3);
  C.inherit(&C);  // a style shared with its own parent: nothing to do
  EXPECT_FLOAT_EQ(C.Zoom, 3);
}

TEST(StyleAssign, CopiesWhatCssSetsAndRepointsTheMeasures) {
  TElementStyle S, T;
  ApplyCSS(S, EverythingCss);
  // These fields are the element's running state and are not covered by the shared CSS text. They
  // are given values here so that the checks at the end can tell "not copied" from "was empty
  // anyway".
  S.StyleCounter = 4;
  S.CurrentPC.Include(pcHover);
  S.RunningBlock = u"r";
  ApplyCSS(S, "transition: width 1s");
  T.Assign(&S);

  EXPECT_TRUE(T.Same(&S, true) || T.Clear != S.Clear);
  EXPECT_FLOAT_EQ(T.Margin[3].fValue, 4);
  // Each copied measure has to name T as its style, including those nested in borders, shadows and
  // transforms. One missed measure would go on resolving against S, and S may change or be
  // destroyed before T.
  EXPECT_EQ(T.Margin[3].Style, &T);
  EXPECT_EQ(T.Border[1].Style, lsDashed);
  EXPECT_EQ(T.Border[1].Width.Style, &T);
  EXPECT_EQ(T.Background.Image, u"a.png");
  EXPECT_EQ(T.fDisplay, dsBlock);
  EXPECT_EQ(T.FontName, u"Arial");
  EXPECT_FLOAT_EQ(T.Zoom, 2);
  EXPECT_EQ(T.Width.GetPixels(), 20);  // resolved with T's zoom of 2
  ASSERT_NE(T.BoxShadow, nullptr);
  EXPECT_NE(T.BoxShadow, S.BoxShadow);
  EXPECT_EQ(T.BoxShadow->HOffset.Style, &T);
  ASSERT_NE(T.Transform, nullptr);
  EXPECT_EQ(T.Transform->Translate.Values.at(0).Style, &T);
  EXPECT_EQ(T.PageBreakBefore, pbAlways);
  EXPECT_EQ(T.Direction, cdRTL);

  // Not copied.
  EXPECT_TRUE(T.Clear.Empty());
  // S has a pointer cursor and is draggable, so the initial values found in T show that Assign
  // leaves these fields alone.
  EXPECT_EQ(T.ElementCursor, ecAuto);
  EXPECT_EQ(T.Draggable, dgFalse);
  EXPECT_TRUE(T.RunningBlock.empty());
  EXPECT_EQ(T.StyleCounter, 0);
  EXPECT_TRUE(T.CurrentPC.IsEmpty());
  EXPECT_EQ(T.Transitions, nullptr);
  // The resolved pixel size is not carried over although the font properties are, so it is still
  // zero until T works it out itself.
  EXPECT_EQ(T.IntFontSize, 0);
  EXPECT_FALSE(T.Same(&S, false)) << "cursors differ";
}

TEST(StyleAssign, ShadowsTransformAndSideColoursFromAStyleWithout) {
  TElementStyle Plain, T;
  ApplyCSS(T, "box-shadow: 1px 1px 1px black; text-shadow: red 1px 1px; transform: rotate(4deg)");
  // Assign treats the three missing effects differently: the box shadow object stays with opacity
  // 0, while the text shadow and the transform are removed.
  T.Assign(&Plain);
  ASSERT_NE(T.BoxShadow, nullptr);  // kept invisible, so it can fade out
  EXPECT_FLOAT_EQ(T.BoxShadow->Opacity, 0);
  EXPECT_EQ(T.TextShadow, nullptr);
  EXPECT_EQ(T.Transform, nullptr);

  TElementStyle S;
  // The order matters: red goes to all sides and is also remembered as the common colour, then
  // blue replaces it on the left. Applying the remembered red after copying the sides would lose
  // the blue.
  ApplyCSS(S, "border-color: red; border-left: 1px solid blue");
  T.Assign(&S);
  EXPECT_EQ(T.BorderColor(), 0xFFFF0000u);
  EXPECT_EQ(T.Border[3].Color, 0xFF0000FFu);  // not overwritten by the remembered colour
}

TEST(StyleSame, LayoutComparesValuesAndLayoutFields) {
  TElementStyle A, B;
  EXPECT_TRUE(A.Same(&B, true));
  ApplyCSS(A, "margin-left: 5px");
  EXPECT_FALSE(A.Same(&B, true));
  // Only the number 5 is looked at on each side, in both modes, even though 5em resolves to 80
  // pixels in a 16px font.
  ApplyCSS(B, "margin-left: 5em");
  EXPECT_TRUE(A.Same(&B, true)) << "units are not compared";
  EXPECT_TRUE(A.Same(&B, false));

  struct {
    const char* Css;
    bool Layout;  // true: a layout difference; false: a paint difference only
  } Cases[] = {
      {"display: block", true},
      {"float: left", true},
      {"white-space: pre", true},
      {"font-weight: bold", true},
      {"zoom: 2", true},
      {"list-style-type: none", true},
      {"border-top: 3px solid", true},
      {"font-family: Arial", true},
      {"line-height: 3px", true},
      {"color: red", false},
      {"background-color: red", false},
      {"background-image: url(x)", false},
      {"opacity: 0.5", false},
      {"cursor: pointer", false},
      {"box-shadow: 1px 1px 1px red", false},
      {"border-color: red", false},
      {"text-shadow: red 1px 1px", false},
      {"transform: translate(4px)", false},
      {"background: linear-gradient(top, red, blue)", false},
  };
  // Each row gets two new styles, so differences cannot add up. A layout row must already differ
  // in the layout comparison; a paint row must pass that one and differ only in the full
  // comparison.
  for (auto& c : Cases) {
    TElementStyle X, Y;
    ApplyCSS(X, c.Css);
    EXPECT_EQ(X.Same(&Y, true), !c.Layout) << c.Css;
    if (!c.Layout) {
      EXPECT_FALSE(X.Same(&Y, false)) << c.Css;
    }
  }
  TElementStyle X, Y;
  // A raised counter is how an element signals a change that no property shows, so it counts as a
  // difference even with equal properties and the layout comparison.
  X.StyleCounter = 1;
  EXPECT_FALSE(X.Same(&Y, true));
}

TEST(StyleBase, SavedOnceAndRestoredWithoutAccumulating) {
  TElementStyle S;
  ApplyCSS(S, "margin-top: 1px");
  S.SaveBaseStyle();
  ASSERT_NE(S.Base(), nullptr);
  TElementStyle* Base = S.Base();
  ApplyCSS(S, "margin-top: 9px; color: red; box-shadow: 1px 1px 1px red");
  // The second call must leave the first base alone. Saving again would take the 9px margin and
  // the red into the base, and rule values would then outlive their rules.
  S.SaveBaseStyle();
  EXPECT_EQ(S.Base(), Base);
  EXPECT_FLOAT_EQ(Base->Margin[0].fValue, 1);
  EXPECT_EQ(Base->Margin[0].Style, Base);

  S.Assign(S.Base());  // the next computation starts from the base
  EXPECT_FLOAT_EQ(S.Margin[0].fValue, 1);
  EXPECT_EQ(S.Margin[0].Style, &S);
  // The base was saved before any colour was set, so assigning it back also drops the red.
  EXPECT_EQ(S.fTextColor, 0u);

  // The previous style follows the opposite rule to the base: each save overwrites its contents,
  // here from 1 to 4, while the object itself is kept.
  S.SaveOldStyle();
  ASSERT_NE(S.Old, nullptr);
  TElementStyle* Old = S.Old.get();
  ApplyCSS(S, "margin-top: 4px");
  S.SaveOldStyle();
  EXPECT_EQ(S.Old.get(), Old);  // reused
  EXPECT_FLOAT_EQ(Old->Margin[0].fValue, 4);
}

TEST(StyleTransitions, HandlerRunsOnlyWithAPreviousStyle) {
  // A static local can be used inside the lambda without a capture.
  static int Calls = 0;
  // The handler belongs to the class, not to one style, so it serves all styles until it is
  // replaced.
  TElementStyle::TransitionHandler = [](TElementStyle&) { ++Calls; };
  TElementStyle S;
  S.ApplyTransitions();
  EXPECT_EQ(Calls, 0);
  // Saving the old style gives the transition something to start from; without it ApplyTransitions
  // returns without calling the handler.
  S.SaveOldStyle();
  S.ApplyTransitions();
  EXPECT_EQ(Calls, 1);
  // Clearing the shared handler keeps it from running in later tests. It also covers the other
  // half of the condition: S still has an old style, yet without a handler the count stays at 1.
  TElementStyle::TransitionHandler = nullptr;
  S.ApplyTransitions();
  EXPECT_EQ(Calls, 1);
}

}  // namespace
