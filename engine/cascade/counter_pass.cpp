#include "engine/cascade/counter_pass.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/dom/document.h"
#include "engine/dom/element.h"
#include "engine/dom/text_element.h"
#include "engine/style/generated_content.h"

namespace {

// Counters in scope while the tree is walked. A counter-reset starts a new
// instance that lasts to the end of the resetting element's parent (its
// following siblings are in its scope); a reset on a later sibling replaces
// the instance instead of nesting in it.
class TCounterPass {
 public:
  bool Changed = false;

  TCounterPass() { OpenScope(); }  // the document's own level

  void Visit(TElement& E) {
    if (dynamic_cast<TTextElement*>(&E)) return;  // text runs carry no counters
    const TElementStyle* S = E.fStyle;
    if (!S || S->fDisplay == dsNone) return;  // no box, no counting
    ApplyChanges(S->Generated.get());
    OpenScope();
    Pseudo(E, E.Rare().Before.get());
    for (int32_t i = 0; i < E.GetCount(); ++i) Visit(*E.E(i));
    Pseudo(E, E.Rare().After.get());
    CloseScope();
  }

 private:
  struct TInstance {
    int32_t Value;
    size_t Scope;  // the scope it was created in
  };
  std::unordered_map<std::u16string, std::vector<TInstance>> Counters;
  std::vector<std::vector<std::u16string>> Scopes;  // names created per open scope
  int32_t QuoteDepth = 0;

  void OpenScope() { Scopes.emplace_back(); }

  void CloseScope() {
    for (const std::u16string& Name : Scopes.back()) Counters[Name].pop_back();
    Scopes.pop_back();
  }

  std::vector<TInstance>& Reset(const std::u16string& Name, int32_t Value) {
    std::vector<TInstance>& Stack = Counters[Name];
    const size_t Here = Scopes.size() - 1;
    if (!Stack.empty() && Stack.back().Scope == Here) {
      Stack.back().Value = Value;
    } else {
      Stack.push_back({Value, Here});
      Scopes.back().push_back(Name);
    }
    return Stack;
  }

  // A counter used or incremented out of any scope is reset to 0 first.
  std::vector<TInstance>& InScope(const std::u16string& Name) {
    auto It = Counters.find(Name);
    if (It != Counters.end() && !It->second.empty()) return It->second;
    return Reset(Name, 0);
  }

  void ApplyChanges(const TGeneratedContent* G) {
    if (!G) return;
    // Resets come before increments on the same element.
    for (const TCounterChange& C : G->Reset) Reset(C.Name, C.Value);
    for (const TCounterChange& C : G->Increment) {
      int32_t& V = InScope(C.Name).back().Value;
      V = static_cast<int32_t>(static_cast<int64_t>(V) + C.Value);
    }
  }

  // The text of a ::before or ::after box; it counts only when it is generated.
  void Pseudo(TElement& Owner, TElement* Box) {
    if (!Box || !Box->fStyle || Box->fStyle->fDisplay == dsNone) return;
    const TGeneratedContent* G = Box->fStyle->Generated.get();
    if (!G || !G->Generates) return;
    ApplyChanges(G);
    if (!G->HasItems) return;
    std::u16string Text;
    for (const TContentItem& Item : G->Items) Text += ItemText(Owner, *Box->fStyle, Item);
    if (Text != Box->fContent) {
      Box->SetContent(Text);
      Changed = true;
    }
  }

  std::u16string ItemText(TElement& Owner, const TElementStyle& S, const TContentItem& Item) {
    switch (Item.Kind) {
      case ckText:
        return Item.Text;
      case ckAttr:
        return Owner.GetAttr(Item.Text);
      case ckCounter:
        return CounterText(Item.Style, InScope(Item.Text).back().Value);
      case ckCounters: {
        // Every instance in scope, outermost first.
        const std::vector<TInstance>& Stack = InScope(Item.Text);
        std::u16string s;
        for (size_t i = 0; i < Stack.size(); ++i) {
          if (i > 0) s += Item.Separator;
          s += CounterText(Item.Style, Stack[i].Value);
        }
        return s;
      }
      default:
        return Quote(S, Item.Kind);
    }
  }

  std::u16string Quote(const TElementStyle& S, TContentKind Kind) {
    const TQuotes& Q = S.Quotes ? *S.Quotes : DefaultQuotes();
    const int32_t Pairs = static_cast<int32_t>(Q.Marks.size() / 2);
    const bool Open = Kind == ckOpenQuote || Kind == ckNoOpenQuote;
    if (!Open) {
      // A close-quote with no quote open writes nothing and changes nothing.
      if (QuoteDepth == 0) return u"";
      --QuoteDepth;
    }
    const int32_t Level = std::min(QuoteDepth, Pairs - 1);
    if (Open) ++QuoteDepth;
    if (Kind == ckNoOpenQuote || Kind == ckNoCloseQuote || Pairs == 0) return u"";
    return Q.Marks[static_cast<size_t>(Level * 2 + (Open ? 0 : 1))];
  }
};

}  // namespace

bool ResolveCounters(THtDocument& Doc) {
  TCounterPass Pass;
  Pass.Visit(Doc);
  if (Pass.Changed) Doc.NeedRecalc = true;
  return Pass.Changed;
}
