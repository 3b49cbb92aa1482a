// Helpers for the length, decoration and computed-style tests: CSS text turned
// into declarations and token sequences exactly as style sheets store them.
#pragma once

#include <string>

#include "css/css_parser.h"
#include "css/css_token.h"
#include "css/css_token_sequence.h"
#include "engine/style/element_style.h"
#include "utils/str_utils.h"

// The declarations of one rule body, e.g. "margin: 1px 2px; color: red".
inline TCSSValues ParseDecls(const std::string& css) {
  TCSSParser P(U16("*{" + css + "}"));
  if (!P.NextSection() || !P.Section) return {};
  return P.Section->Values;
}

// The value tokens of one declaration value, e.g. "1px solid red".
inline TCSSTokens ValueTokens(const std::string& value) {
  TCSSValues V = ParseDecls("x: " + value);
  return V.empty() ? TCSSTokens{} : V[0].Value;
}

// Applies every declaration of the rule body in order.
inline void ApplyCSS(TElementStyle& S, const std::string& css) {
  for (TCSSValue& V : ParseDecls(css)) S.ApplyValue(V);
}

// A measure decoded from a CSS value in S's context.
inline TMeasure DecodedMeasure(TElementStyle& S, const std::string& value) {
  TCSSTokens T = ValueTokens(value);
  TMeasure M;
  M.Style = &S;
  M.Reset();
  if (T.empty()) return M;
  TCSSTokenSequence TS(T);
  M.Decode(TS);
  return M;
}
