// The :first-letter box: which characters it takes, where the letter is
// found, how its style is made, and that restyling never duplicates or loses
// text.
#include "engine/cascade/first_letter.h"

#include <gtest/gtest.h>

#include "engine/dom/document.h"

namespace {

TEST(FirstLetter, LengthTakesThePunctuationAroundTheLetter) {
  const struct {
    const char16_t* Text;
    size_t Length;
  } Cases[] = {
      {u"Test", 1},
      {u"  Test", 3},           // leading blanks go with it (they collapse at the line start)
      {u"\"T\"est", 3},         // quotation marks (Po) on both sides
      {u"(T)est", 3},           // open and close (Ps, Pe)
      {u"\u00ABT\u00BBx", 3},   // guillemets (Pi, Pf)
      {u"\u00BFQu\u00E9?", 2},  // inverted question mark (Po)
      {u"T.est", 2},            // a full stop after the letter
      {u"I'm", 2},              // an apostrophe after the letter is punctuation too
      {u"1st", 1},              // a digit is a letter here
      {u"-T", 1},               // a hyphen (Pd) is not taken along: it is the "letter"
      {u"_T", 1},               // nor a connector (Pc)
      {u"\U0001D400bc", 2},     // a letter outside the BMP: both halves of the pair
      {u"\U00010100T", 3},      // Aegean word separator (Po, outside the BMP)
      {u"...", 0},              // punctuation without a letter
      {u"\" T", 0},             // a blank between punctuation and letter
      {u"", 0},
      {u"   ", 0},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::string(C.Text, C.Text + std::char_traits<char16_t>::length(C.Text)).c_str());
    EXPECT_EQ(FirstLetterLength(C.Text), C.Length);
  }
}

TFirstLetterBox* BoxIn(TElement* E) {
  for (TElement* X = E; X; X = X->NextElement()) {
    if (auto* B = dynamic_cast<TFirstLetterBox*>(X)) return B;
    if (X != E && !X->HasAsParent(E)) break;
  }
  return nullptr;
}

TEST(FirstLetter, TheLetterFoundAndItsPlace) {
  const struct {
    const char16_t* Html;
    const char16_t* Letter;  // null: no box
  } Cases[] = {
      {u"<p id=p>\"Hello\" world</p>", u"\"H"},
      {u"<p id=p> <b>  <i>(x)</i>y</b></p>", u"(x)"},                // inside nested inlines
      {u"<p id=p><span style='float:left'>F</span>Text</p>", u"T"},  // floats are passed over
      {u"<p id=p><span style='position:absolute'>A</span>Bc</p>", u"B"},
      {u"<p id=p><span style='display:none'>N</span>Yes</p>", u"Y"},
      {u"<p id=p><img src=x.png>Text</p>", nullptr},  // an image comes first
      {u"<p id=p><br>Text</p>", nullptr},             // the first line is empty
      {u"<p id=p><span style='display:inline-block'>I</span>x</p>", nullptr},
      {u"<p id=p>... ?</p>", nullptr},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(std::string(C.Html, C.Html + std::char_traits<char16_t>::length(C.Html)).c_str());
    THtDocument Doc;
    Doc.Parse(std::u16string(u"<style>p:first-letter { color: #00ff00 }</style>") + C.Html);
    TElement* P = Doc.GetElementbyId(u"p");
    ASSERT_NE(P, nullptr);
    const std::u16string Text = P->InnerText();
    TFirstLetterBox* B = BoxIn(P);
    if (!C.Letter) {
      EXPECT_EQ(B, nullptr);
      continue;
    }
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(B->Letter(), C.Letter);
    EXPECT_EQ(B->fStyle->fTextColor, 0xFF00FF00u);
    EXPECT_EQ(B->Next(), B->Source);  // the rest of the text follows the box
    EXPECT_EQ(B->fStyle->fDisplay, dsInline);
  }
}

TEST(FirstLetter, TextStaysWholeThroughRestylingAndWhenTheRuleGoes) {
  THtDocument Doc;
  const std::u16string Source = u"\u201CQuote\u201D, then more &amp; more";
  Doc.Parse(u"<style>.big:first-letter { font-size: 30px }</style><div id=d class=big>" + Source +
            u"</div>");
  TElement* D = Doc.GetElementbyId(u"d");
  const std::u16string Text = D->InnerText();
  const std::u16string Html = D->InnerHTML();
  // Written back as the text alone.
  EXPECT_EQ(Html, u"<div class=\"big\" id=\"d\">" + Source + u"</div>");
  ASSERT_NE(BoxIn(D), nullptr);
  for (int i = 0; i < 3; ++i) Doc.RecalcStyles();
  ASSERT_NE(BoxIn(D), nullptr);
  EXPECT_EQ(BoxIn(D)->Letter(), u"\u201CQ");
  EXPECT_EQ(D->InnerText(), Text);
  EXPECT_EQ(D->GetCount(), 2);  // one box and one run, never more

  D->RemoveClass(u"big");
  Doc.CalcStyle(Doc.Styles.get());
  EXPECT_EQ(BoxIn(D), nullptr);
  ASSERT_EQ(D->GetCount(), 1);
  EXPECT_EQ(D->E(0)->Content(), Text);  // merged back into one run

  D->AddClass(u"big");
  Doc.CalcStyle(Doc.Styles.get());
  ASSERT_NE(BoxIn(D), nullptr);
  EXPECT_EQ(D->InnerText(), Text);
}

TEST(FirstLetter, NestedBlocksBothStyleTheLetterTheInnerWinning) {
  THtDocument Doc;
  Doc.Parse(
      u"<style>body { font-size: 16px } div:first-letter { color: #0000ff; font-size: 200% }"
      u" p::first-letter { color: #00ff00 } span { color: #ff0000; font-size: 10px }</style>"
      u"<div id=d><p>Para</p></div><div id=e><span>Span</span></div>");
  TFirstLetterBox* B = BoxIn(Doc.GetElementbyId(u"d"));
  ASSERT_NE(B, nullptr);
  EXPECT_EQ(B->fStyle->fTextColor, 0xFF00FF00u);
  EXPECT_EQ(B->fStyle->IntFontSize, 32);
  // A letter inside a span inherits from the span: the rule's percentage is
  // of the span's size, and the rule's colour beats the span's.
  TFirstLetterBox* S = BoxIn(Doc.GetElementbyId(u"e"));
  ASSERT_NE(S, nullptr);
  EXPECT_EQ(S->GetParentElement()->fTag, u"span");
  EXPECT_EQ(S->fStyle->IntFontSize, 20);
  EXPECT_EQ(S->fStyle->fTextColor, 0xFF0000FFu);
}

TEST(FirstLetter, SelectorsSeeTheBoxAsText) {
  THtDocument Doc;
  Doc.Parse(
      u"<style>p:first-letter { color: #00ff00 } p > b:first-child { color: #ff0000 }</style>"
      u"<p>Text <b id=b>bold</b></p>");
  EXPECT_EQ(Doc.GetElementbyId(u"b")->fStyle->fTextColor, 0xFFFF0000u);
}

}  // namespace
