// libFuzzer target over the HTML tokenizer, the parser, the parse tree (with
// float-up rules like the document's) and markup output.
//
// The first input byte picks the options; the rest is the text, read either as
// UTF-8 or as raw UTF-16 code units (so lone surrogates and NULs get through).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "markup/element_classes.h"
#include "markup/html_node.h"
#include "markup/html_parser.h"
#include "markup/html_tokenizer.h"
#include "markup/string_parser.h"
#include "utils/str_utils.h"

namespace {

// Moves itself like the document's element classes do, so the fuzzer reaches the
// float-up paths of the tree builder.
class TFuzzNode : public THTMLNode {
 public:
  void InternalParse(THtmlParser& HP, std::u16string& Result) override {
    const std::u16string& t = HP.Tag;
    if (t == u"thead" || t == u"tbody")
      FloatUpTo({u"table"});
    else if (t == u"tr")
      FloatUpTo({u"thead", u"tbody", u"table"});
    else if (t == u"td" || t == u"th")
      FloatUpTo({u"tr"});
    else if (t == u"li")
      FloatUpTo({u"ul"});
    else if (t == u"dd")
      FloatUpOver({u"dd"});
    if (t == u"div" || t == u"p" || t == u"ul" || t == u"h1") FloatUpOver({u"p"});
    THTMLNode::InternalParse(HP, Result);
  }
};

class TFuzzRoot : public TFuzzNode {
 public:
  THtmlNodeClass GetElementClass(std::u16string_view Tag) override {
    return Classes().GetElementClass(Tag);
  }
  static TElementClasses& Classes() {
    static TElementClasses* classes = [] {
      auto* c = new TElementClasses();
      c->DefaultClass = &HtCreateNode<TFuzzNode>;
      c->SetClass(u"!", &HtCreateNode<THTMLNode>);
      return c;
    }();
    return *classes;
  }
};

// Parent links must match the child lists after every move.
void CheckTree(const THTMLNode* Node, int32_t Depth) {
  if (Depth > HtMaxParseDepth + 2) std::abort();
  for (int32_t i = 0; i < Node->Count(); ++i) {
    const THTMLNode* child = Node->Node(i);
    if (child->fParent != Node) std::abort();
    CheckTree(child, Depth + 1);
  }
}

void ScanWithStringParser(const std::u16string& Text) {
  TStringParser sp(Text);
  for (int step = 0; !sp.Empty() && step < 64; ++step) {
    const int32_t before = sp.Pos();
    switch (step % 8) {
      case 0:
        sp.ReadWord();
        break;
      case 1:
        sp.ReadParam();
        break;
      case 2:
        sp.ReadtoChar(u',', true);
        break;
      case 3:
        sp.ReadtoChar(u';', false);
        break;
      case 4:
        sp.ReadtoChars(TCharSet(" ;<"));
        break;
      case 5:
        sp.ReadNum();
        break;
      case 6:
        sp.ReadHex();
        break;
      case 7:
        sp.ReadInt();
        break;
    }
    if (sp.Pos() == before) sp.Next();
    (void)sp.StartsWith(u"</style>");
    (void)sp.CharPos(u'>');
  }
  sp.SkipEndBlanks();
  (void)sp.Tail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const uint8_t options = Data[0];
  ++Data;
  --Size;
  std::u16string text;
  if (options & 1) {
    for (size_t i = 0; i + 1 < Size; i += 2)
      text += static_cast<char16_t>(Data[i] | Data[i + 1] << 8);
  } else {
    text = Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(Data), Size));
  }
  const bool xml = options & 2;

  // The tokenizer on its own: positions must only move forward.
  {
    THTMLTokenizer tk(text);
    tk.XMLMode = xml;
    int32_t last = 0;
    while (tk.NextToken()) {
      if (tk.Token.EndPos < last || tk.Token.EndPos > static_cast<int32_t>(text.size()))
        std::abort();
      last = tk.Token.EndPos;
    }
  }

  // The parser's item stream.
  {
    THtmlParser hp(text, xml);
    hp.CaseSensitive = options & 4;
    while (hp.NextItem()) {
    }
  }

  // The tree, its markup and a second parse of that markup.
  if (options & 8) {
    TFuzzRoot root;
    root.Parse(text);
    CheckTree(&root, 0);
    const std::u16string markup = root.GetInnerHTML();
    (void)root.GetInnerText();
    (void)root.FindNode(u"td");
    (void)root.NodebyName(u"table/tr/td");
    TFuzzRoot again;
    again.Parse(markup);
    CheckTree(&again, 0);
  } else {
    THTMLNode node;
    node.SetInnerHTML(text);
    CheckTree(&node, 0);
    (void)node.GetInnerHTML();
  }

  if (options & 16) ScanWithStringParser(text);
  return 0;
}
