// Keyword values of CSS properties mapped onto enumerations: the type's prefix
// plus the keyword with every '-' removed, looked up among the value names with
// ASCII case ignored ("inline-block" -> "dsinlineblock" -> dsInlineBlock).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// Index of the value named Prefix + Keyword (dashes removed) in Names, or -1.
int32_t KeywordIndex(std::u16string_view Prefix, std::u16string_view Keyword,
                     std::span<const std::string_view> Names);

// Stores the matching value into Field; an unknown keyword leaves it unchanged.
template <class E>
bool ApplyKeyword(E& Field, std::u16string_view Prefix, std::u16string_view Keyword,
                  std::span<const std::string_view> Names) {
  // The index is cast straight to E, so Names must list the values of E in order from 0 without
  // gaps. "inline-block" with the prefix "ds" is found at index 2 of Display and becomes the
  // enumerator whose value is 2.
  int32_t i = KeywordIndex(Prefix, Keyword, Names);
  // Returning here keeps -1 out of the cast, and false lets the caller tell an unknown keyword
  // from a stored one.
  if (i < 0) return false;
  Field = static_cast<E>(i);
  return true;
}

// Value names of the enumerations that CSS keywords map onto, in value order.
namespace StyleKeywords {
using std::string_view;
// The place in the array is the value, so a name may be added or moved only together with its
// enumerator; "table-row" is 5 here. The compiler rejects more names than the stated size, but
// fewer still compile and leave empty names at the end.
inline constexpr std::array<string_view, 15> Display = {"dsInline",
                                                        "dsBlock",
                                                        "dsInlineBlock",
                                                        "dsNone",
                                                        "dsTable",
                                                        "dsTableRow",
                                                        "dsTableCell",
                                                        "dsListItem",
                                                        "dsInlineTable",
                                                        "dsTableRowGroup",
                                                        "dsTableHeaderGroup",
                                                        "dsTableFooterGroup",
                                                        "dsTableColumn",
                                                        "dsTableColumnGroup",
                                                        "dsTableCaption"};
// The prefix is the single letter "f": "left" becomes "fleft" and gives 1.
inline constexpr std::array<string_view, 4> Float = {"fNone", "fLeft", "fRight", "fInherit"};
// "inherit" is 4 and not the last value, since epRunning follows it.
inline constexpr std::array<string_view, 6> Position = {"epStatic", "epRelative", "epAbsolute",
                                                        "epFixed",  "epInherit",  "epRunning"};
inline constexpr std::array<string_view, 5> Overflow = {"eoVisible", "eoHidden", "eoScroll",
                                                        "eoAuto", "eoInherit"};
// Dashes vanish from the keyword before the comparison, so "pre-wrap" and "prewrap" both give 4.
inline constexpr std::array<string_view, 6> WhiteSpace = {"wsNormal",  "wsNowrap",  "wsPre",
                                                          "wsPreLine", "wsPreWrap", "wsInherit"};
// Several dashes are handled alike: "decimal-leading-zero" becomes "lstdecimalleadingzero" and
// gives 9.
inline constexpr std::array<string_view, 13> ListStyleType = {
    "lstCircle",     "lstNone",       "lstDisk",         "lstSquare",
    "lstDecimal",    "lstLowerAlpha", "lstUpperAlpha",   "lstLowerRoman",
    "lstUpperRoman", "lstDecimalLeadingZero", "lstLowerGreek", "lstArmenian",
    "lstGeorgian"};
inline constexpr std::array<string_view, 3> Visibility = {"viVisible", "viHidden", "viCollapse"};
// A cursor keyword outside these five, such as "move", gives -1, and ApplyKeyword then keeps the
// field's earlier value.
inline constexpr std::array<string_view, 5> Cursor = {"ecAuto", "ecCrossHair", "ecDefault",
                                                      "ecPointer", "ecText"};
// The capital L in vaBaseLine does not matter, as case is folded on both sides: "baseline" gives
// 0.
inline constexpr std::array<string_view, 6> VAlign = {"vaBaseLine", "vaTop", "vaBottom",
                                                      "vaMiddle",   "vaSub", "vaSuper"};
// The small "i" of "cdinherit" matches for the same reason.
inline constexpr std::array<string_view, 3> Direction = {"cdLTR", "cdRTL", "cdinherit"};
inline constexpr std::array<string_view, 3> BorderCollapse = {"bcSeparate", "bcCollapse",
                                                              "bcInherit"};
inline constexpr std::array<string_view, 4> Resize = {"erNone", "erBoth", "erHorizontal",
                                                      "erVertical"};
inline constexpr std::array<string_view, 6> PageBreak = {"pbAuto", "pbAlways", "pbAvoid",
                                                         "pbLeft", "pbRight",  "pbInherit"};
inline constexpr std::array<string_view, 2> TableLayout = {"tlAuto", "tlFixed"};
inline constexpr std::array<string_view, 2> CaptionSide = {"cpTop", "cpBottom"};
// The prefix has to be the full "ecs"; with "ec" the key for "show" would be "ecshow", which
// equals no name here.
inline constexpr std::array<string_view, 2> EmptyCells = {"ecsShow", "ecsHide"};
inline constexpr std::array<string_view, 3> Draggable = {"dgFalse", "dgTrue", "dgAuto"};
inline constexpr std::array<string_view, 10> LineStyle = {
    "lsNone",   "lsHidden", "lsSolid", "lsDotted", "lsDashed",
    "lsDouble", "lsGroove", "lsRidge", "lsInset",  "lsOutset"};
// Whole names are compared, lengths first, so "repeat" gives 0 and is not confused with
// "repeat-x", which gives 1.
inline constexpr std::array<string_view, 5> BackgroundRepeat = {
    "brRepeat", "brRepeatX", "brRepeatY", "brNoRepeat", "brInherit"};
inline constexpr std::array<string_view, 3> BackgroundOrigin = {"boPaddingBox", "boBorderBox",
                                                                "boContentBox"};
inline constexpr std::array<string_view, 3> BackgroundAttachment = {"baScroll", "baFixed",
                                                                    "baInherit"};
// Only the bare side is found. Spaces are not removed from a keyword, so "to left" would match
// nothing and the "to" has to be taken off beforehand.
inline constexpr std::array<string_view, 4> GradientStart = {"gsTop", "gsLeft", "gsRight",
                                                             "gsBottom"};
// Function names must match in full: "translate" gives 1, while "translateX" has one letter more
// and gives -1.
inline constexpr std::array<string_view, 6> TransformType = {"ttNone", "ttTranslate", "ttRotate",
                                                             "ttSkew", "ttScale",     "ttMatrix"};
}  // namespace StyleKeywords
