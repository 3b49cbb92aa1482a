#include "engine/style/custom_properties.h"

#include "utils/str_utils.h"

namespace {

// Properties that refer to each other more deeply than this are taken for a
// cycle ("--a: var(--b); --b: var(--a)").
constexpr int32_t MaxVarDepth = 16;

bool IsVarFunction(const TCSSToken& T) {
  return T.CType == ctFunction && SameTextAscii(T.Name, u"var");
}

// Index of the ')' closing the '(' at Open, or Value.size().
size_t CloseOf(const TCSSTokens& Value, size_t Open) {
  int32_t depth = 0;
  for (size_t k = Open; k < Value.size(); ++k) {
    if (Value[k].CType == ctOpenPar) ++depth;
    if (Value[k].CType == ctClosePar && --depth == 0) return k;
  }
  return Value.size();
}

bool Substitute(const TCSSTokens& Value, size_t From, size_t To, const TCustomProperties* Props,
                TCSSTokens& Out, int32_t Depth) {
  if (Depth > MaxVarDepth) return false;
  for (size_t i = From; i < To; ++i) {
    if (!IsVarFunction(Value[i]) || i + 1 >= To || Value[i + 1].CType != ctOpenPar) {
      Out.push_back(Value[i]);
      continue;
    }
    const size_t close = CloseOf(Value, i + 1);
    if (close >= To || i + 2 >= close || Value[i + 2].CType != ctIdent) return false;
    const TCSSTokens* Declared = Props ? Props->Find(Value[i + 2].Name) : nullptr;
    if (Declared) {
      if (!Substitute(*Declared, 0, Declared->size(), Props, Out, Depth + 1)) return false;
    } else {
      // The fallback is everything after the first comma, itself with references.
      if (i + 3 >= close || Value[i + 3].CType != ctComma) return false;
      if (!Substitute(Value, i + 4, close, Props, Out, Depth + 1)) return false;
    }
    i = close;
  }
  return true;
}

}  // namespace

const TCSSTokens* TCustomProperties::Find(const std::u16string& Name) const {
  const auto it = fValues.find(Name);
  return it == fValues.end() ? nullptr : &it->second;
}

bool IsCustomPropertyName(const std::u16string& Name) {
  return Name.size() > 2 && Name[0] == u'-' && Name[1] == u'-';
}

bool SubstituteVars(const TCSSTokens& Value, const TCustomProperties* Props, TCSSTokens& Out) {
  Out.clear();
  return Substitute(Value, 0, Value.size(), Props, Out, 0) && !Out.empty();
}
