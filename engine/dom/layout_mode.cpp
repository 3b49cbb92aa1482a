#include "engine/dom/layout_mode.h"

#include <string>

#include "css/ht_style_sheet.h"
#include "engine/dom/document.h"
#include "engine/dom/ht_global.h"
#include "utils/str_utils.h"

bool PageAsksForStandards(const TElement& Root) {
  for (int32_t i = 0; i < Root.GetCount(); ++i) {
    const TElement& e = *Root.E(i);
    if (SameTextAscii(e.fTag, u"meta")) {
      std::u16string name, content;
      if (e.CSSGetAttribute(u"name", name) && e.CSSGetAttribute(u"content", content) &&
          SameTextAscii(Trim(name), u"lumenweave-mode") &&
          SameTextAscii(Trim(content), u"standards"))
        return true;
    }
    if (e.GetCount() > 0 && PageAsksForStandards(e)) return true;
  }
  return false;
}

void THtLayoutMode::AddSheet(THtDocument& Doc) {
  if (fSheetAdded || !Doc.Styles) return;
  // Indexed after the rules already there: among the rules of weight 0 (the
  // default sheet's) the later wins, and author rules outweigh both.
  Doc.Styles->Assign(*StandardsStyleSheet());
  fSheetAdded = true;
}

void THtLayoutMode::Resolve(THtDocument& Doc) {
  FromPage = MetaParsed && PageAsksForStandards(Doc);
  if (Standards()) AddSheet(Doc);
}

void THtLayoutMode::SetRequested(THtDocument& Doc, bool Value) {
  if (Requested == Value) return;
  Requested = Value;
  if (Doc.GetCount() == 0) return;  // not parsed yet: Resolve decides
  if (Standards()) AddSheet(Doc);
  Doc.RecalcStyles();
  Doc.NeedRecalc = true;
}
