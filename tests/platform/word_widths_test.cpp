// The word widths a font shares with every text run: a sum of words must be
// what the whole string measures through Qt, and a width measured in one font
// must never be answered for another.
#include "graphics/word_widths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dom/document.h"
#include "engine/dom/text_element.h"
#include "graphics/font_cache.h"
#include "graphics/headless_platform.h"
#include "graphics/surface.h"

namespace {

TFontStyles Styles(bool Bold, bool Italic) {
  TFontStyles S;
  if (Bold) S.Include(fsBold);
  if (Italic) S.Include(fsItalic);
  return S;
}

// Words whose neighbours kern against them, so a width from a different face,
// size or style, or one that lost the kerning, shows.
const std::u16string Words[] = {u"AVAYA", u"Tree", u"office", u"Wolf.", u"LTV", u"y"};

struct TFontCase {
  std::u16string Family;
  int32_t Size;
  bool Bold, Italic;
};

}  // namespace

// Widths outlive their document: every surface of the thread shares them by
// platform font and measuring kind. The cases run in the base font's own
// surface and in another document's, one at twice the scale among them.
TEST(WordWidthsTest, AWidthIsNeverAnsweredForAnotherFont) {
  TSurface S;
  S.SetScale(1);
  TGPHtmlFont* Base = S.FontCache->GetFont(u"Arial", 16, TFontStyles());
  for (const auto& W : Words) Base->TextWidth(W);  // the base font's widths are kept
  TSurface Other, Zoomed;
  Other.SetScale(1);
  Zoomed.SetScale(2);
  struct TCase {
    const char* What;
    TSurface* In;
    std::u16string Family;
    int32_t Size;
    bool Bold, Italic;
  } Cases[] = {
      {"family", &S, u"Times New Roman", 16, false, false},
      {"size", &S, u"Arial", 17, false, false},
      {"zoom 2 (a font of twice the size)", &S, u"Arial", 32, false, false},
      {"weight", &S, u"Arial", 16, true, false},
      {"style", &S, u"Arial", 16, false, true},
      {"weight and style", &S, u"Arial", 16, true, true},
      {"another document: family", &Other, u"Times New Roman", 16, false, false},
      {"another document: size", &Other, u"Arial", 17, false, false},
      {"another document: weight", &Other, u"Arial", 16, true, false},
      {"another document: style", &Other, u"Arial", 16, false, true},
      {"another document at scale 2", &Zoomed, u"Arial", 16, false, false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    TSurface& S = *C.In;
    TGPHtmlFont* F = S.FontCache->GetFont(C.Family, C.Size, Styles(C.Bold, C.Italic));
    ASSERT_NE(F, Base);
    bool Differs = false;
    for (const auto& W : Words) {
      const float Fresh = S.TextWidth(W, F);  // shaped now, no cache involved
      EXPECT_EQ(F->TextWidth(W), Fresh);
      EXPECT_EQ(F->TextWidth(u" " + W + u" "), S.TextWidth(u" " + W + u" ", F));
      Differs = Differs || Fresh != Base->TextWidth(W);
    }
    EXPECT_TRUE(Differs) << "the case does not measure differently from the base font";
  }
  // A font object set to another size forgets what it measured before.
  const float Before = Base->TextWidth(u"AVAYA Tree");
  Base->SetFont(u"Arial", 20, TFontStyles());
  EXPECT_EQ(Base->TextWidth(u"AVAYA Tree"), S.TextWidth(u"AVAYA Tree", Base));
  EXPECT_NE(Base->TextWidth(u"AVAYA Tree"), Before);
}

// The next document in the same font starts with the words the last one
// measured; a canvas that measures another way (the headless one's fixed
// metrics) keeps widths of its own.
TEST(WordWidthsTest, WidthsOutliveTheDocumentThatMeasuredThem) {
  const std::u16string Text = u"AVAYA Tree office Wolf.";
  float First;
  {
    TSurface S;
    S.SetScale(1);
    First = S.FontCache->GetFont(u"Arial", 15, Styles(true, false))->TextWidth(Text);
  }
  TSurface S;
  S.SetScale(1);
  TGPHtmlFont* F = S.FontCache->GetFont(u"Arial", 15, Styles(true, false));
  EXPECT_GE(F->Words().Count(), 4) << "the words of the first document are not there";
  EXPECT_EQ(F->TextWidth(Text), First);
  EXPECT_EQ(F->TextWidth(Text), S.TextWidth(Text, F));

  THeadlessCanvas Canvas(100, 100);
  TSurface H;
  H.SetScale(1);
  H.SetCanvas(&Canvas);
  TGPHtmlFont* HF = H.FontCache->GetFont(u"Arial", 15, Styles(true, false));
  EXPECT_EQ(HF->TextWidth(Text), S.TextWidth(Text, HF));
  EXPECT_EQ(HF->TextWidth(Text), 7.5f * static_cast<float>(Text.size()));  // half the size a unit
  EXPECT_NE(HF->TextWidth(Text), First);
}

TEST(WordWidthsTest, SumOfWordsIsTheWidthOfTheWholeString) {
  TSurface S;
  S.SetScale(1);
  const std::u16string Texts[] = {
      u"A Year", u"Tree A", u"L. T. Vance", u"AVAYA  Tree", u"   To Yes, Wolf.   ", u"office fi ff",
      u"caf\u00e9 \u00c4rger \u00abquoted\u00bb \u2014dash\u2026", u" ", u"   ", u"y",
      // Not measured word by word: another script, a line break, a non-breaking
      // space, a soft hyphen.
      u"\u043c\u0438\u0440 Tree", u"A\nYear", u"A\u00a0Year", u"off\u00adice Tree"};
  const TFontCase Fonts[] = {{u"Arial", 16, false, false},
                             {u"Arial", 9, true, true},
                             {u"Times New Roman", 23, false, true},
                             {u"Courier New", 13, true, false},
                             {u"serif", 19, true, true}};
  for (const TFontCase& FC : Fonts) {
    TGPHtmlFont* F = S.FontCache->GetFont(FC.Family, FC.Size, Styles(FC.Bold, FC.Italic));
    for (const auto& T : Texts) {
      SCOPED_TRACE(std::string(T.begin(), T.end()) + " in " +
                   std::string(FC.Family.begin(), FC.Family.end()));
      EXPECT_EQ(F->TextWidth(T), S.TextWidth(T, F));
      EXPECT_EQ(F->TextWidth(T), S.TextWidth(T, F));  // again, from the kept widths
    }
  }
  TGPHtmlFont* F = S.FontCache->GetFont(u"Arial", 16, TFontStyles());
  EXPECT_LT(F->TextWidth(u"A Year"),
            F->TextWidth(u"A") + F->TextWidth(u" ") + F->TextWidth(u"Year"))
      << "Liberation Sans kerns a space against A and Y; the sum must keep it";
}

// Random strings of letters that kern against a space (A, T, V, W, Y, L,
// quotes, punctuation), letters that form ligatures (ff, fi, fl; DejaVu's "ff"
// kerns against a space unlike its "f") and plain words, with runs of spaces
// at either end and between: each word is shaped alone, so the sum must still
// be the whole string to the last bit in every face, size and style.
TEST(WordWidthsTest, RandomStringsSumToTheirWholeWidth) {
  TSurface S;
  S.SetScale(1);
  const std::u16string Letters =
      u"ATVWYLFPtvwyfhilsckjrQ.,'\"-:;!?()1470aeoun\u00e9\u00c4\u00ab\u00bb\u2014\u2026";
  const TFontCase Fonts[] = {{u"Arial", 16, false, false},
                             {u"Arial", 37, true, false},
                             {u"Times New Roman", 11, false, true},
                             {u"Courier New", 15, false, false},
                             {u"serif", 21, true, true},
                             {u"sans-serif", 13, false, true}};
  uint32_t Seed = 12345;
  auto Next = [&Seed](uint32_t Below) {
    Seed = Seed * 1103515245u + 12345u;
    return (Seed >> 8) % Below;
  };
  for (const TFontCase& FC : Fonts) {
    TGPHtmlFont* F = S.FontCache->GetFont(FC.Family, FC.Size, Styles(FC.Bold, FC.Italic));
    for (int i = 0; i < 300; ++i) {
      std::u16string T;
      const uint32_t Words = 1 + Next(6);
      for (uint32_t w = 0; w < Words; ++w) {
        T.append(Next(4) == 0 ? 1 + Next(3) : (w > 0 || Next(3) == 0 ? 1 : 0), u' ');
        for (uint32_t c = 1 + Next(7); c > 0; --c) T += Letters[Next(Letters.size())];
      }
      if (Next(3) == 0) T.append(1 + Next(2), u' ');
      SCOPED_TRACE(std::string(FC.Family.begin(), FC.Family.end()) + " case " + std::to_string(i));
      ASSERT_EQ(F->TextWidth(T), S.TextWidth(T, F));
    }
  }
}

TEST(WordWidthsTest, RunsOfOneDocumentShareTheFontsWidths) {
  THtDocument Doc;
  Doc.Parse(
      u"<p>AVAYA Tree office</p><p style=\"zoom: 2\">AVAYA Tree office</p>"
      u"<p><b>AVAYA Tree office</b></p>");
  Doc.DrawRect = TRect{0, 0, 800, 600};
  Doc.CalcSize(800);
  std::vector<TTextElement*> Runs;
  std::vector<TElement*> Stack{&Doc};
  while (!Stack.empty()) {
    TElement* E = Stack.back();
    Stack.pop_back();
    if (auto* T = dynamic_cast<TTextElement*>(E); T && !T->Lines.empty()) Runs.push_back(T);
    for (int32_t i = E->GetCount() - 1; i >= 0; --i) Stack.push_back(E->E(i));
  }
  ASSERT_EQ(Runs.size(), 3u);
  for (TTextElement* T : Runs) {
    ASSERT_NE(T->Font, nullptr);
    EXPECT_EQ(T->Lines[0].Width, RoundToInt(Doc.Surface->TextWidth(T->PreparedText(), T->Font)));
  }
  EXPECT_EQ(Runs[1]->Font->Height, 2 * Runs[0]->Font->Height);
  EXPECT_GT(Runs[1]->Lines[0].Width, Runs[0]->Lines[0].Width + Runs[0]->Lines[0].Width / 2);
  EXPECT_GT(Runs[2]->Lines[0].Width, Runs[0]->Lines[0].Width);
}

// The table the widths live in: every distinct word is measured once and
// answered with its own width however many words it grows to, words that
// differ in one letter or are prefixes of others stay apart, and forgetting
// the widths measures again.
TEST(WordWidthsTest, EveryWordIsMeasuredOnceAndAnsweredWithItsOwnWidth) {
  int Calls = 0;
  auto Fake = [&Calls](const std::u16string& s) {
    ++Calls;
    float w = 0;
    for (const char16_t c : s) w = w * 1.5f + static_cast<float>(c % 97);
    return w;
  };
  TWordWidths W(Fake);
  std::vector<std::u16string> Keys;
  for (int i = 0; i < 5000; ++i) {
    std::u16string k;
    for (int n = i; n > 0 || k.empty(); n /= 7) k += static_cast<char16_t>(u'a' + n % 7);
    Keys.push_back(k);
  }
  Keys.push_back(Keys[3] + u"x");  // a word and its prefix
  Keys.push_back(u"\u00e9t\u00e9");
  W.Width(u" ");  // every sum needs the space: measured first, and kept
  for (int Round = 0; Round < 2; ++Round)
    for (const std::u16string& k : Keys) {
      SCOPED_TRACE(testing::Message() << "round " << Round << ", word " << (&k - Keys.data()));
      const int Before = Calls;
      ASSERT_EQ(W.Width(k), Fake(k));
      --Calls;  // the check's own call
      ASSERT_EQ(Calls - Before, Round == 0 ? 1 : 0) << "measured again";
    }
  EXPECT_EQ(W.Count(), static_cast<int32_t>(Keys.size()) + 1);
  W.Clear();
  EXPECT_EQ(W.Count(), 0);
  const int Before = Calls;
  EXPECT_EQ(W.Width(Keys[42]), Fake(Keys[42]));
  EXPECT_EQ(Calls - Before, 3) << "forgotten, so measured again with the space (and by the check)";
}
