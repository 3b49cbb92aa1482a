// TCSSSelector: one compound selector (tag, id, classes, pseudo-classes, one
// attribute condition), linked to the compound on its left; TCSSSelectors: a
// list of them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "css/css_element.h"
#include "css/css_pseudo_class.h"
#include "utils/arena.h"
#include "utils/object.h"
#include "utils/object_list.h"

class TCSSSection;
class TCSSSelector;

// A condition on the element's place among its element siblings: it matches
// when its 1-based position is A*n+B for some n >= 0 (":first-child" is 0n+1).
enum TStructuralKind : uint8_t {
  skNthChild,      // counted from the first sibling
  skNthLastChild,  // counted from the last sibling
  skNthOfType,     // counted among siblings with the same tag
  skNthLastOfType,
  skRoot  // the element has no parent element
};

struct TStructuralTest {
  TStructuralKind Kind = skNthChild;
  int32_t A = 0;
  int32_t B = 1;
};

// The rarer parts of a compound, kept out of it so that ordinary selectors
// stay small and match without looking at siblings.
struct TSelectorExtras {
  std::vector<TStructuralTest> Structural;
  std::vector<std::unique_ptr<TCSSSelector>> Negations;  // ":not(x)": x must not match
  std::vector<std::u16string> Languages;                 // ":lang(x)", lower case
  std::vector<std::u16string> Conditions;                // attribute tests after the first
  std::vector<std::u16string> Classes;                   // classes after the first
};

// Combinator between a compound and the compound on its left.
enum TSelectorPosition : uint8_t {
  spDescendant,  // blank
  spChild,       // '>'
  spSibling,     // '+'
  spAllSiblings  // '~'
};

class TCSSSelector : public TObject, public TArenaObject {
 public:
  // Takes ownership of AParent (the compound to the left), which may be null.
  explicit TCSSSelector(TCSSSelector* AParent = nullptr);
  ~TCSSSelector() override;

  TCSSSelector(const TCSSSelector&) = delete;
  TCSSSelector& operator=(const TCSSSelector&) = delete;

  void AddClass(const std::u16string& AClass);
  // Looks "pc" + APseudo (dashes removed) up among the pseudo-class names,
  // ignoring ASCII case; unknown names ("nth-child", "not", ":") are ignored.
  void AddPseudo(const std::u16string& APseudo);
  // A pseudo-class with its argument (the text inside the parentheses, or
  // empty): the state classes above, the structural ones (":first-child",
  // ":nth-child(2n+1)", ...) and ":not". False for a name or argument this
  // engine does not know; the selector is then invalid as a whole.
  bool AddPseudoClass(const std::u16string& AName, const std::u16string* AArgument);
  void AddNegation(std::unique_ptr<TCSSSelector> Simple);
  // An attribute test ("href", "lang|=en"): the first becomes Condition, any
  // further one is kept beside it.
  void AddCondition(const std::u16string& ACondition);
  // The structural and negation conditions hold for X (true without any).
  bool TestExtras(const TCSSElement& X, TCSSPseudoClasses APseudo) const;

  // Specificity of the whole chain: per compound 1 for a tag other than "*",
  // 16 per class, per pseudo-class and for a condition, 256 for an id.
  uint32_t CalcWeight() const;

  // Does this compound alone match an element with these properties? APseudo is
  // the element's state; Attributes gives its attributes (null: it has none).
  bool Test(const std::u16string& AId, const std::u16string& ATag, const std::u16string& AClasses,
            TCSSPseudoClasses APseudo, const TCSSElement* Attributes) const;

  // The chain written back, left to right ("ul>li.active a:Hover").
  std::u16string AsString() const;

  // The names of the compound. Tag is as written, "*" for the universal
  // selector; ID is without '#'; Condition is the first attribute test, or the
  // texts between ( ), concatenated.
  std::u16string_view Tag() const { return Part(0); }
  std::u16string_view ID() const { return Part(1); }
  std::u16string_view Condition() const { return Part(2); }
  void SetTag(std::u16string_view ATag) { SetPart(0, ATag); }
  void SetID(std::u16string_view AId) { SetPart(1, AId); }
  void AppendCondition(std::u16string_view AText);
  int32_t ClassCount() const { return static_cast<int32_t>(fClassCount); }
  std::u16string_view Class(int32_t Index) const;

  std::unique_ptr<TCSSSelector> Parent;     // compound to the left; owned
  std::unique_ptr<TSelectorExtras> Extras;  // created on first use
  TCSSSection* Section = nullptr;           // set on the rightmost compound
  uint32_t Weight = 0;                      // given when the sheet was parsed
  int32_t StartPos = 0;                     // source range of the whole selector
  int32_t EndPos = 0;
  int32_t PseudoCount = 0;  // distinct pseudo-classes added
  TCSSPseudoClasses Pseudo;
  TCSSPseudoClass FirstPseudo = pcNone;  // first pseudo-class added
  TSelectorPosition Position = spDescendant;

 private:
  // Sheets of many thousand rules keep all of a compound's names in one
  // string (tag, id, condition, first class), which short names fit without
  // a heap block of their own: a compound is half the size it was with a
  // string per name.
  std::u16string_view Part(int32_t K) const {
    const uint32_t from = K == 0 ? 0 : fEnds[K - 1];
    return std::u16string_view(fNames).substr(from, fEnds[K] - from);
  }
  void SetPart(int32_t K, std::u16string_view Text);

  std::u16string fNames;
  uint32_t fEnds[4] = {0, 0, 0, 0};  // where tag, id, condition and first class end
  uint32_t fClassCount = 0;
};

// Name of a pseudo-class without the "pc" prefix ("Hover", "FirstLetter").
const char16_t* PseudoClassName(TCSSPseudoClass p);

// A list of selectors (owning them or not) with the source range of the group.
class TCSSSelectors : public THtObjectList {
 public:
  explicit TCSSSelectors(bool AOwnsObjects = true) : THtObjectList(AOwnsObjects) {}

  TCSSSelector* GetSelector(int32_t Index) const { return static_cast<TCSSSelector*>(Get(Index)); }
  TCSSSelector* operator[](int32_t Index) const { return GetSelector(Index); }
  TCSSSelector* Selectors(int32_t Index) const { return GetSelector(Index); }

  int32_t StartPos = 0;
  int32_t EndPos = 0;
};
