// libFuzzer target: CSS tokenizing, parsing, value decoding and selector matching.
// The input is UTF-8 text, or raw UTF-16LE code units when the first byte is 0xFF
// (so lone surrogates and any control character can be reached).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "css/css_token_sequence.h"
#include "css/css_tokenizer.h"
#include "css/default_sheet.h"
#include "css/ht_style_sheet.h"
#include "tests/css/fake_element.h"
#include "utils/str_utils.h"

namespace {

std::u16string Decode(const uint8_t* data, size_t size) {
  if (size > 0 && data[0] == 0xFF) {
    std::u16string s;
    for (size_t i = 1; i + 1 < size; i += 2)
      s += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    return s;
  }
  return Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
}

void Tokenize(const std::u16string& s) {
  TCSSTokenizer t(s, true);
  int32_t last = 0;
  size_t count = 0;
  while (t.NextToken() || !t.Empty) {
    // Every token consumes at least one character.
    if (t.Token.EndPos <= last || ++count > s.size() + 1) abort();
    last = t.Token.EndPos;
  }
}

void DecodeValues(const TCSSStyleSheet& sheet) {
  for (int32_t k = 0; k < sheet.SectionCount(); ++k) {
    TCSSSection* section = sheet.GetSection(k);
    for (int32_t i = 0; i < section->Selectors.Count(); ++i) {
      (void)section->Selectors[i]->AsString();
      (void)section->Selectors[i]->CalcWeight();
    }
    for (TCSSValue& v : section->Values) {
      (void)v.AsString();
      if (v.Value.empty()) abort();  // stored declarations always have a value
      TCSSTokenSequence ts(v.Value);
      while (!ts.Eof) {
        uint32_t color = 0;
        ts.ReadColor(color);
        ts.Next(1);
      }
    }
  }
}

// html > body > (div#main.a.b > (p.x "text" p[title] > a:hover) , ul > li ~ li:visited)
struct TTree {
  TFakeElement html{u"html"};
  TFakeElement* all[10];
  TTree() {
    TFakeElement& body = html.Add(u"body", u"", u"Body");
    TFakeElement& div = body.Add(u"div", u"a b", u"main");
    TFakeElement& p1 = div.Add(u"p", u"x");
    div.AddText();
    TFakeElement& p2 = div.Add(u"p", u"", u"");
    p2.Attr(u"title", u"hello world").Attr(u"lang", u"en-US");
    TFakeElement& a = p2.Add(u"a", u"Link");
    a.Attr(u"href", u"http://x/y.pdf").State({pcHover, pcLink});
    TFakeElement& ul = body.Add(u"ul");
    TFakeElement& li1 = ul.Add(u"li", u"first item");
    TFakeElement& li2 = ul.Add(u"li");
    li2.State({pcVisited, pcFocus, pcEmpty});
    TFakeElement* list[] = {&html, &body, &div, &p1, &p2, &a, &ul, &li1, &li2, &div};
    for (int i = 0; i < 10; ++i) all[i] = list[i];
  }
};

void Match(const THtStyleSheet& sheet) {
  static const TTree tree;
  for (const TFakeElement* e : tree.all) {
    for (TCSSPseudoClasses pass :
         {TCSSPseudoClasses{}, TCSSPseudoClasses{pcBefore}, TCSSPseudoClasses{pcAfter}}) {
      TCSSWeightList wl;
      sheet.GetElementSelectors(*e, wl, pass);
      for (int32_t i = 1; i < wl.Count(); ++i)
        if (wl.GetKey(i - 1) > wl.GetKey(i)) abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string css = Decode(data, size);
  Tokenize(css);

  static THtStyleSheet* defaults = [] {
    auto* s = new THtStyleSheet;
    s->Parse(DefaultStyleSheetText());
    return s;
  }();

  THtStyleSheet sheet;
  sheet.Assign(*defaults);
  sheet.Parse(css);
  sheet.Parse(css, 0xFF000000);  // as an element's style attribute sheet would
  (void)sheet.Imports();
  DecodeValues(sheet);
  Match(sheet);
  return 0;
}
