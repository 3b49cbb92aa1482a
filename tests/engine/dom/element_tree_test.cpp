// Element lookup, document order, tree editing and serialisation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dom/document.h"
#include "engine/dom/ht_errors.h"
#include "engine/dom/text_element.h"
#include "utils/str_utils.h"

namespace {

// Tags (text runs as '#') in NextElement order from the document, which is
// not listed.
std::string Walk(const THtDocument& Doc) {
  std::string out;
  for (const TElement* e = Doc.NextElement(); e; e = e->NextElement()) {
    if (!out.empty()) out += ' ';
    out += e->Tag().empty() ? std::string("#") : Utf16ToUtf8(e->Tag());
  }
  return out;
}

std::string WalkBack(THtDocument& Doc) {
  std::string out;
  for (const TElement* e = Doc.Last(); e && e != &Doc; e = e->PreviousElement()) {
    if (!out.empty()) out += ' ';
    out += e->Tag().empty() ? std::string("#") : Utf16ToUtf8(e->Tag());
  }
  return out;
}

}  // namespace

TEST(ElementTree, DocumentOrderAndIndexes) {
  THtDocument doc;
  doc.Parse(u"<div id=a><p id=b>x</p><span id=c></span></div><ul id=d><li>y</li></ul>");
  EXPECT_EQ(doc.Index, 0);
  EXPECT_EQ(Walk(doc), "div p # span ul li #");
  EXPECT_EQ(WalkBack(doc), "# li ul span # p div");
  // Parsing numbers the elements 1, 2, 3 ... in creation order.
  int64_t expected = 1;
  for (const TElement* e = doc.NextElement(); e; e = e->NextElement(), ++expected)
    EXPECT_EQ(e->Index, expected * IndexScale);

  TElement* div = doc.GetElementbyId(u"a");
  ASSERT_NE(div, nullptr);
  EXPECT_EQ(div->Last(), doc.GetElementbyId(u"c"));
  EXPECT_EQ(doc.GetElementbyId(u"c")->Last(), doc.GetElementbyId(u"c"));
  EXPECT_EQ(doc.GetElementbyId(u"b")->Next(), doc.GetElementbyId(u"c"));
  EXPECT_EQ(doc.GetElementbyId(u"b")->Previous(), nullptr);
  EXPECT_EQ(div->Next(), doc.GetElementbyId(u"d"));
  EXPECT_EQ(doc.NextElement(), div);
  EXPECT_EQ(div->PreviousElement(), &doc);
  EXPECT_EQ(doc.Last()->NextElement(), nullptr);
  EXPECT_EQ(doc.GetElementbyId(u"d")->E(0)->GetDocument(), &doc);
}

TEST(ElementTree, GetElementbyIdIsExactAndSkipsTheDocument) {
  THtDocument doc;
  doc.Parse(u"<p id=Main>1</p><div><b id=main>2</b></div><i id=main>3</i>");
  EXPECT_EQ(doc.GetElementbyId(u"Main"), doc.E(0));
  EXPECT_EQ(doc.GetElementbyId(u"main"), doc.E(1)->E(0));  // the first in document order
  EXPECT_EQ(doc.GetElementbyId(u"MAIN"), nullptr);
  EXPECT_EQ(doc.GetElementbyId(u""), doc.E(0)->E(0)) << "a run has the empty id";
  doc.WritableRare().fId = u"self";
  EXPECT_EQ(doc.GetElementbyId(u"self"), nullptr);
}

TEST(ElementTree, InsertKeepsDocumentOrderInIndex) {
  THtDocument doc;
  doc.Parse(u"<b>1</b><i>2</i><u>3</u>");
  // Elements: b=1, #=2, i=3, #=4, u=5, #=6.
  TElement* b = doc.E(0);
  TElement* i = doc.E(1);
  TElement* u = doc.E(2);
  ASSERT_EQ(i->Index, 3 * IndexScale);

  // After b's whole subtree: between b's text (2) and i (3).
  TElement* moved = doc.InsertAfter(b, u);
  EXPECT_EQ(moved, u);
  EXPECT_EQ(doc.E(1), u);
  EXPECT_EQ(u->Index, 25000);
  EXPECT_EQ(u->E(0)->Index, 27500) << "the moved subtree shares the gap";
  EXPECT_EQ(u->GetParentElement(), &doc);

  // Repeated insertions at one place halve the gap, rounding to the nearest
  // 1/10000 (ties to even), down to one count.
  std::vector<int64_t> seen;
  while (seen.size() < 40 && (seen.empty() || seen.back() > 20001)) {
    TElement* e = static_cast<TElement*>(doc.AddChild(&HtCreateNode<TElement>));
    doc.InsertAfter(b, e);
    seen.push_back(e->Index);
  }
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen[0], 22500);
  EXPECT_EQ(seen[1], 21250);
  EXPECT_EQ(seen[2], 20625);
  EXPECT_EQ(seen[3], 20312);  // 20312.5 -> even
  EXPECT_EQ(seen.back(), 20001);
  for (size_t n = 1; n < seen.size(); ++n) EXPECT_LT(seen[n], seen[n - 1]);

  // Every element ascends in document order.
  int64_t last = -1;
  for (const TElement* e = doc.NextElement(); e; e = e->NextElement()) {
    EXPECT_GT(e->Index, last) << Utf16ToUtf8(e->Tag());
    last = e->Index;
  }
}

TEST(ElementTree, InsertAtTheEndsOfTheDocument) {
  THtDocument doc;
  doc.Parse(u"<b></b><i></i><u></u>");  // b=1, i=2, u=3
  TElement* b = doc.E(0);
  TElement* i = doc.E(1);
  TElement* u = doc.E(2);
  // After the last element: its Index + 1.
  doc.InsertAfter(u, b);
  EXPECT_EQ(b->Index, 4 * IndexScale);
  EXPECT_EQ(doc.E(2), b);
  // Between i (2) and u (3): 2.5.
  doc.InsertAfter(i, b);
  EXPECT_EQ(b->Index, 25000);
  // Before the first element: between the document (0) and it.
  doc.InsertBefore(i, u);
  EXPECT_EQ(u->Index, 10000);
  EXPECT_EQ(doc.E(0), u);
  // Before an element whose previous sibling has children: after that
  // sibling's last descendant.
  i->AddChild(&HtCreateNode<TElement>);
  TElement* child = i->E(0);
  child->Index = 21000;
  doc.InsertBefore(b, u);
  EXPECT_EQ(u->Index, 23000);
  EXPECT_EQ(doc.E(1), u);
}

TEST(ElementTree, InsertWithAMissingReferenceLeavesTheElementDetached) {
  THtDocument doc;
  doc.Parse(u"<div><p>x</p></div><span>y</span>");
  TElement* div = doc.E(0);
  TElement* p = div->E(0);
  TElement* span = doc.E(1);
  try {
    div->InsertAfter(span, p);  // span is not a child of div
    FAIL() << "no exception";
  } catch (const EHtError& e) {
    EXPECT_STREQ(e.what(), "Element not found");
  }
  EXPECT_EQ(p->GetParentElement(), nullptr);
  EXPECT_EQ(div->Count(), 0);
  // The new Index (after span's last descendant) is kept.
  EXPECT_EQ(p->Index, span->E(0)->Index + IndexScale);
  EXPECT_THROW(div->InsertBefore(span, p), EHtError);
  EXPECT_EQ(p->GetParentElement(), nullptr);
  // The caller owns a detached element.
  delete p;

  // An element cannot be moved into its own subtree.
  doc.Parse(u"<div><p>x</p></div>");
  div = doc.E(0);
  p = div->E(0);
  EXPECT_THROW(p->InsertAfter(p->E(0), div), EHtError);
  EXPECT_EQ(div->GetParentElement(), &doc);
}

TEST(ElementTree, MovedTextRunsFollowTheirNewParentsStyle) {
  THtDocument doc;
  doc.Parse(u"<b>x</b><i>y</i>");
  TElement* b = doc.E(0);
  TElement* i = doc.E(1);
  TElement* x = b->E(0);
  EXPECT_EQ(x->fStyle, b->fStyle);
  i->InsertAfter(i->E(0), x);
  EXPECT_EQ(x->fStyle, i->fStyle);
  doc.Parse(u"");  // frees b and i: the run must not point at b's style
  EXPECT_EQ(doc.Count(), 0);
}

TEST(ElementTree, SetInnerHTMLReplacesTheContentAndMarksTheDocument) {
  THtDocument doc;
  doc.Parse(u"<div id=d><p>old</p></div>");
  doc.fChanged = doc.NeedRecalc = doc.NeedRepaint = false;
  TElement* div = doc.GetElementbyId(u"d");
  ASSERT_TRUE(div->fStyleCalculated);
  div->SetInnerHTML(u"<td colspan=\"3\">x</td><p>not read</p>");
  EXPECT_EQ(div->Tag(), u"td");
  EXPECT_EQ(div->GetAttr(u"colspan"), u"3");
  ASSERT_EQ(div->Count(), 1);
  EXPECT_EQ(div->E(0)->Content(), u"x");
  EXPECT_TRUE(doc.fChanged);
  EXPECT_TRUE(doc.NeedRecalc);
  EXPECT_TRUE(doc.NeedRepaint);
  EXPECT_FALSE(div->fStyleCalculated);
}

TEST(ElementTree, SerialisingWritesAUserWidthBack) {
  THtDocument doc;
  doc.Parse(u"<table width=\"50\"><tr><td>a</td></tr></table><p>t</p>");
  doc.E(0)->WritableRare().FUserWidth = 120;
  doc.E(1)->WritableRare().FUserWidth = 7;
  EXPECT_EQ(Utf16ToUtf8(doc.GetInnerHTML()),
            "<table width=\"120\"><tr><td>a</td></tr></table><p width=\"7\">t</p>");
}

TEST(ElementTree, PrintListsEveryElementWithItsBoxes) {
  THtDocument doc;
  doc.Parse(u"<p id=x class=\"a b\">t</p>");
  TElement* p = doc.E(0);
  p->OuterRect = TRect{1, 2, 3, 4};
  p->E(0)->SelfRects = {TRect{5, 6, 7, 8}, TRect{9, 10, 11, 12}};
  std::vector<std::u16string> lines;
  doc.Print(u" ", lines);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Utf16ToUtf8(lines[0]),
            "&nbsp;<b>body</b><span color=\"green\"></span> [0, 0] (0, 0, 0, 0)<br>");
  EXPECT_EQ(
      Utf16ToUtf8(lines[1]),
      "&nbsp;&nbsp;&nbsp;<b>p</b>.a b#x<span color=\"green\"></span> [0, 0] (1, 2, 3, 4)<br>");
  EXPECT_EQ(
      Utf16ToUtf8(lines[2]),
      "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b></b><span color=\"green\">t</span> [0, 0] (5, 6, 7, 8) "
      "(9, 10, 11, 12)<br>");
}

TEST(ElementTree, VisibilityFlagsAndContainers) {
  THtDocument doc;
  doc.Parse(
      u"<div id=hidden style=\"display:none\"><p id=inner>x</p></div>"
      u"<span id=s><b id=b>y</b></span><div id=rel style=\"position:relative\"><i "
      u"id=i>z</i></div>");
  TElement* inner = doc.GetElementbyId(u"inner");
  EXPECT_FALSE(inner->Visible());
  EXPECT_FALSE(inner->E(0)->Visible());
  EXPECT_TRUE(doc.GetElementbyId(u"b")->Visible());
  EXPECT_TRUE(doc.TElement::Visible());

  // The container is the nearest displayed non-inline ancestor, else the document.
  EXPECT_EQ(doc.GetElementbyId(u"b")->Container, &doc);
  EXPECT_EQ(doc.GetElementbyId(u"i")->Container, doc.GetElementbyId(u"rel"));
  EXPECT_EQ(doc.Container, &doc);

  EXPECT_EQ(doc.GetElementbyId(u"i")->AbsoluteParent(), doc.GetElementbyId(u"rel"));
  EXPECT_EQ(doc.GetElementbyId(u"b")->AbsoluteParent(), &doc);

  TElement* b = doc.GetElementbyId(u"b");
  b->SetFlag(efDrawed, true);
  b->SetFlag(efDrag, true);
  b->SetFlag(16, true);  // out of range: ignored
  EXPECT_EQ(b->Flags.Bits, (1u << efDrawed) | (1u << efDrag));
  b->SetFlag(efDrawed, false);
  EXPECT_EQ(b->Flags.Bits, 1u << efDrag);

  b->SetChecked(true);
  EXPECT_TRUE(b->fChecked);
  EXPECT_TRUE(b->fStyle->CurrentPC.Contains(pcChecked));
  b->SetChecked(false);
  EXPECT_FALSE(b->fStyle->CurrentPC.Contains(pcChecked));
}

TEST(ElementTree, StandaloneElementsBuildTreesWithoutADocument) {
  TElement root;
  root.Parse(u"<p>x<div>y</div>");
  EXPECT_EQ(root.GetDocument(), nullptr);
  EXPECT_EQ(root.Tag(), u"body");
  ASSERT_EQ(root.Count(), 2);  // the fix-ups do not need a document
  EXPECT_EQ(root.E(1)->Tag(), u"div");
  EXPECT_EQ(root.E(1)->AbsoluteParent(), &root);
  EXPECT_EQ(root.E(0)->E(0)->fStyle, root.E(0)->fStyle);
}

TEST(ElementTree, SiblingStepsStayRightAfterTheListChanges) {
  THtDocument doc;
  doc.Parse(u"<div id=box><i id=a></i><i id=b></i><i id=c></i><i id=d></i></div>");
  TElement* box = doc.GetElementbyId(u"box");
  TElement* a = doc.GetElementbyId(u"a");
  TElement* c = doc.GetElementbyId(u"c");
  TElement* d = doc.GetElementbyId(u"d");
  // Walk once so every element remembers its position, then shift them.
  for (TElement* e = a; e; e = e->Next()) {
  }
  box->InsertBefore(a, d);  // d a b c
  EXPECT_EQ(d->Next(), a);
  EXPECT_EQ(a->Previous(), d);
  EXPECT_EQ(d->Previous(), nullptr);
  EXPECT_EQ(c->Previous()->Rare().fId, u"b");
  EXPECT_EQ(c->Next(), nullptr);
  box->InsertAfter(c, d);  // a b c d
  EXPECT_EQ(d->Previous(), c);
  EXPECT_EQ(d->Next(), nullptr);
  EXPECT_EQ(a->Previous(), nullptr);
  EXPECT_EQ(a->Next()->Rare().fId, u"b");
}

TEST(ElementTree, SiblingStepsStayRightAfterAFarMove) {
  // Past the few places looked at around the old position.
  THtDocument doc;
  std::u16string html = u"<div id=box>";
  for (int i = 0; i < 30; ++i) html += u"<i id=e" + IntToStr(i) + u"></i>";
  doc.Parse(html + u"</div>");
  TElement* box = doc.GetElementbyId(u"box");
  TElement* first = doc.GetElementbyId(u"e0");
  TElement* last = doc.GetElementbyId(u"e29");
  for (TElement* e = first; e; e = e->Next()) {
  }
  box->InsertBefore(first, last);  // e29 e0 ... e28
  EXPECT_EQ(doc.GetElementbyId(u"e28")->Next(), nullptr);
  EXPECT_EQ(doc.GetElementbyId(u"e20")->Previous()->Rare().fId, u"e19");
  EXPECT_EQ(first->Previous(), last);
  EXPECT_EQ(last->Previous(), nullptr);
}
