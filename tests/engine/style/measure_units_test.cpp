// Lengths: units, zoom, percentages, the pixel cache, Parse and Decode.
#include <gtest/gtest.h>

#include <limits>

#include "engine/style/measure.h"
#include "graphics/surface.h"
#include "tests/engine/style_test_helpers.h"

namespace {

struct UnitCase {
  const char* Value;
  int32_t Zoom1;  // pixels at zoom 1
  int32_t Zoom2;  // pixels at zoom 2
};

// A style with a 16 px font, like a document's initial one.
void SetFont16(TElementStyle& S) {
  S.FontSize.SetPixels(16);
  S.IntFontSize = S.FontSize.GetPixels();
}

TEST(MeasureUnits, EveryUnitAtZoomOneAndTwo) {
  const UnitCase Cases[] = {
      {"10px", 10, 20},  {"2.5px", 2, 5},  // halves round to even
      {"3.5px", 4, 7},   {"12pt", 16, 32},    {"1pc", 16, 32},
      {"1in", 96, 192},  {"2.54cm", 96, 192}, {"10mm", 38, 76},  // 37.795... rounds to 38
      {"1ex", 11, 22},   {"7", 7, 14},                           // a bare number is pixels
      {"1.5em", 24, 48},  // the font already carries the zoom: not 96 at zoom 2
      {"2rem", 32, 64},   // no document: the initial 16 px font
      {"-4px", -4, -8},
  };
  for (const UnitCase& c : Cases) {
    for (float z : {1.0f, 2.0f}) {
      TElementStyle S;
      S.Zoom = z;
      SetFont16(S);
      TMeasure M = DecodedMeasure(S, c.Value);
      EXPECT_EQ(M.GetPixels(), z == 1.0f ? c.Zoom1 : c.Zoom2) << c.Value << " at zoom " << z;
    }
  }
}

TEST(MeasureUnits, TimesAreTheirOwnNumbers) {
  TElementStyle S;
  S.Zoom = 3;
  TMeasure ms = DecodedMeasure(S, "250ms");
  TMeasure s = DecodedMeasure(S, "1.5s");
  EXPECT_EQ(ms.fMUnit, muMS);
  EXPECT_EQ(ms.GetPixels(), 250);
  EXPECT_EQ(s.fMUnit, muS);
  EXPECT_EQ(s.GetPixels(), 2);  // 1.5 rounds half to even
  EXPECT_EQ(ms.FPixels(), 0.0f);
}

TEST(MeasureUnits, SurfaceResolutionScalesPhysicalUnits) {
  TSurface Surface;
  Surface.DPI = 72;
  TElementStyle S;
  S.Surface = &Surface;
  EXPECT_EQ(DecodedMeasure(S, "1in").GetPixels(), 72);
  EXPECT_EQ(DecodedMeasure(S, "72pt").GetPixels(), 72);
  EXPECT_EQ(DecodedMeasure(S, "10px").GetPixels(), 10);
}

TEST(MeasurePercent, TakesItsBaseWithoutZoomAndFollowsIt) {
  TElementStyle S;
  S.Zoom = 2;
  TMeasure M = DecodedMeasure(S, "50%");
  EXPECT_EQ(M.GetPixels(), 0);  // no base yet
  int32_t Base = 301;
  M.Parent = &Base;
  EXPECT_EQ(M.GetPixels(), 150);  // 150.5 to even, and no zoom on a pixel base
  Base = 200;
  EXPECT_EQ(M.GetPixels(), 100);  // recomputed on every read
}

TEST(MeasureCache, AbsoluteUnitsAreCachedUntilReset) {
  TElementStyle S;
  TMeasure M = DecodedMeasure(S, "10px");
  EXPECT_EQ(M.GetPixels(), 10);
  S.Zoom = 3;
  EXPECT_EQ(M.GetPixels(), 10) << "cached";
  M.Reset();
  EXPECT_EQ(M.GetPixels(), 30);
  EXPECT_EQ(M.xPixels, 30);

  // A zero-filled record reads 0 without a reset.
  TMeasure Zero;
  EXPECT_EQ(Zero.GetPixels(), 0);
}

TEST(MeasureCache, NewValueOrUnitDropsTheCache) {
  TMeasure M;
  M.Reset();
  M.SetValue(5);
  EXPECT_EQ(M.GetPixels(), 5);
  M.SetMUnit(muPt);
  EXPECT_EQ(M.GetPixels(), 7);  // 6.67
  M.SetValue(10);
  EXPECT_EQ(M.GetPixels(), 13);
}

TEST(MeasureCache, HugeValuesSaturateInsteadOfOverflowing) {
  TElementStyle S;
  S.Zoom = 1000;
  EXPECT_EQ(DecodedMeasure(S, "99999999999px").GetPixels(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(DecodedMeasure(S, "-99999999999in").GetPixels(), std::numeric_limits<int32_t>::min());
}

// The cache holds 16 bits: longer lengths are worked out on every read, with
// the same result, and never come back as the "not computed" mark.
TEST(MeasureCache, LengthsBeyondTheCacheAreWorkedOutOnEachRead) {
  struct Case {
    const char* Value;
    int32_t Pixels;
    bool Cached;
  };
  const Case Cases[] = {{"32767px", 32767, true},   {"-32767px", -32767, true},
                        {"32768px", 32768, false},  {"-32768px", -32768, false},
                        {"40000px", 40000, false},  {"-123456px", -123456, false},
                        {"1000in", 96000, false},   {"0px", 0, true}};
  for (const Case& C : Cases) {
    TElementStyle S;
    TMeasure M = DecodedMeasure(S, C.Value);
    EXPECT_EQ(M.GetPixels(), C.Pixels) << C.Value;
    EXPECT_EQ(M.GetPixels(), C.Pixels) << C.Value << ", second read";
    if (C.Cached)
      EXPECT_EQ(M.xPixels, C.Pixels) << C.Value;
    else
      EXPECT_EQ(M.xPixels, MeasureNotComputed) << C.Value;
  }
  // Uncached, a long length follows its style's zoom at once.
  TElementStyle S;
  TMeasure M = DecodedMeasure(S, "40000px");
  EXPECT_EQ(M.GetPixels(), 40000);
  S.Zoom = 2;
  EXPECT_EQ(M.GetPixels(), 80000);
  EXPECT_LE(sizeof(TMeasure), 3 * sizeof(void*)) << "a style embeds some forty measures";
}

TEST(MeasureAuto, AutoReadsZeroAndSetValueKeepsItOnlyForTheSameValue) {
  TMeasure M;
  M.Parse(u"auto");
  EXPECT_TRUE(M.GetAuto());
  EXPECT_EQ(M.GetPixels(), 0);
  M.SetValue(M.fValue);  // same value: nothing changes
  EXPECT_TRUE(M.GetAuto());
  M.SetValue(7);
  EXPECT_FALSE(M.GetAuto());
  EXPECT_EQ(M.GetPixels(), 7);
  M.SetAuto(true);
  EXPECT_EQ(M.GetPixels(), 0);
  M.SetPixels(9);
  EXPECT_FALSE(M.GetAuto());
  EXPECT_EQ(M.GetPixels(), 9);
}

TEST(MeasureParse, AttributeTexts) {
  struct Case {
    const char16_t* Text;
    float Value;
    TMeasureUnit Unit;
  };
  const Case Cases[] = {
      {u"100", 100, muPX}, {u"50%", 50, muPercent}, {u"1.5em", 1.5f, muEM},
      {u"2ex", 2, muEX},   {u"3in", 3, muIN},       {u"4cm", 4, muCM},
      {u"5mm", 5, muMM},   {u"6pt", 6, muPt},       {u"7pc", 7, muPC},
      {u"8px", 8, muPX},   {u"1rem", 1, muREM},     {u"2s", 2, muS},
      {u"10vw", 10, muVW}, {u"20vh", 20, muVH},     {u"-3.5px", -3.5f, muPX},
      {u"abc", 0, muPX},  // not a number: 0 in the unit that follows (none here)
  };
  for (const Case& c : Cases) {
    TMeasure M;
    M.Parse(c.Text);
    EXPECT_FLOAT_EQ(M.fValue, c.Value) << Utf16ToUtf8(c.Text);
    EXPECT_EQ(M.fMUnit, c.Unit) << Utf16ToUtf8(c.Text);
    EXPECT_FALSE(M.GetAuto());
  }
}

TEST(MeasureParse, UnknownUnitsKeepThePreviousUnit) {
  TMeasure M;
  M.SetMUnit(muPt);
  M.Parse(u"2ms");  // after 'm' only "mm" is a unit
  EXPECT_EQ(M.fMUnit, muPt);
  EXPECT_FLOAT_EQ(M.fValue, 2);
  M.Parse(u"12");
  EXPECT_EQ(M.fMUnit, muPt);
  M.Parse(u"12PX");  // units are lower case only
  EXPECT_EQ(M.fMUnit, muPt);
}

TEST(MeasureParse, InheritEmptyAndAuto) {
  TMeasure M;
  M.Parse(u"30");
  M.Parse(u"");
  EXPECT_FLOAT_EQ(M.fValue, 30);
  M.Parse(u"inherit");
  EXPECT_TRUE(M.Inherit());
  M.Parse(u"auto");
  EXPECT_TRUE(M.GetAuto());
  M.Parse(u"4");
  EXPECT_FALSE(M.GetAuto());
  EXPECT_FALSE(M.Inherit());
  EXPECT_EQ(M.GetPixels(), 4);
}

TEST(MeasureDecode, TokenKinds) {
  TElementStyle S;
  TMeasure A = DecodedMeasure(S, "AUTO");
  EXPECT_TRUE(A.GetAuto());
  EXPECT_FLOAT_EQ(A.fValue, -1);
  EXPECT_TRUE(DecodedMeasure(S, "Inherit").Inherit());

  TMeasure N = DecodedMeasure(S, "5");
  EXPECT_EQ(N.fMUnit, muPX);
  EXPECT_EQ(N.GetPixels(), 5);
  EXPECT_EQ(DecodedMeasure(S, "3rem").fMUnit, muREM);
  EXPECT_EQ(DecodedMeasure(S, "25%").fMUnit, muPercent);

  // Other identifiers and tokens leave value and unit alone.
  TMeasure M = DecodedMeasure(S, "12pt");
  TCSSTokens T = ValueTokens("large");
  TCSSTokenSequence TS(T);
  M.Decode(TS);
  EXPECT_EQ(M.fMUnit, muPt);
  EXPECT_FLOAT_EQ(M.fValue, 12);
  // So do units and functions it cannot read: no silent pixels, and an
  // earlier "auto" stays auto.
  for (const char* v : {"3foo", "calc(100% - 2px)", "var(--w)", "large"}) {
    SCOPED_TRACE(v);
    TMeasure K = DecodedMeasure(S, "auto");
    TCSSTokens V = ValueTokens(v);
    TCSSTokenSequence VS(V);
    K.Decode(VS);
    EXPECT_TRUE(K.GetAuto());
  }
  // "none" is no limit, read as auto.
  EXPECT_TRUE(DecodedMeasure(S, "none").GetAuto());
}

TEST(MeasureFPixels, FractionsAndFixedFontUnits) {
  TElementStyle S;
  S.Zoom = 2;
  EXPECT_FLOAT_EQ(DecodedMeasure(S, "2.5px").FPixels(), 5.0f);
  EXPECT_FLOAT_EQ(DecodedMeasure(S, "1em").FPixels(), 28.0f);  // 14 px per em
  EXPECT_FLOAT_EQ(DecodedMeasure(S, "1ex").FPixels(), 22.0f);
  EXPECT_FLOAT_EQ(DecodedMeasure(S, "9pt").FPixels(), 24.0f);
  TMeasure P = DecodedMeasure(S, "10%");
  EXPECT_EQ(P.FPixels(), 0.0f);
  int32_t Base = 55;
  P.Parent = &Base;
  EXPECT_FLOAT_EQ(P.FPixels(), 5.5f);
}

TEST(MeasureCompare, ValuesOnly) {
  TMeasure A[3], B[3];
  A[0].SetValue(1);
  B[0].SetValue(1);
  B[0].SetMUnit(muEM);  // units are not compared
  A[2].SetAuto(true);   // nor flags
  EXPECT_TRUE(CompareMeasures(A, A + 3, B));
  B[1].SetValue(2);
  EXPECT_FALSE(CompareMeasures(A, A + 3, B));
  EXPECT_TRUE(CompareMeasures(A, A + 1, B));
}

}  // namespace
