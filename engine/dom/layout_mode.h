// Which rules a document is laid out by. By default the engine's own: vertical
// margins add up, body has no margin, a bare line-height number scales the
// font's line height plus one. Standards mode lays pages out as CSS 2.1 and
// browsers do: collapsing vertical margins, the browsers' default margins, and
// line heights from the font's own metrics. A host switches it on per document;
// a page asks for it with <meta name="lumenweave-mode" content="standards">.
#pragma once

class THtDocument;
class TElement;

class THtLayoutMode {
 public:
  bool Requested = false;  // the host's choice
  bool FromPage = false;   // the parsed page asked for standards mode itself
  // A meta element was parsed into the document: only then is the tree
  // searched for the request, which on a large page costs a walk over it all.
  bool MetaParsed = false;

  bool Standards() const { return Requested || FromPage; }
  // After the tree is built, before styles are computed: reads the page's
  // request and gives the document sheet the standards default rules when the
  // mode is on (once per document).
  void Resolve(THtDocument& Doc);
  // The host's choice changed: a document already styled takes the standards
  // rules and is styled and laid out again. The rules stay in the sheet once
  // added, so switching back needs a new document (the panel makes one).
  void SetRequested(THtDocument& Doc, bool Value);

 private:
  bool fSheetAdded = false;
  void AddSheet(THtDocument& Doc);
};

// Whether the tree under Root holds <meta name="lumenweave-mode"
// content="standards"> (names and values compared ignoring ASCII case).
bool PageAsksForStandards(const TElement& Root);
