// List item markers: the number an item of an ordered list carries and the
// text it is shown as.
#pragma once

#include <cstdint>
#include <string>

#include "engine/style/element_style.h"

class TElement;

// The ordinal of list item Item: the nearest earlier item's value attribute
// (this one's included) plus the items in between, else the list's start
// attribute, else 1; counted down in a list with the reversed attribute, whose
// default start is its number of items.
int32_t ListItemNumber(TElement* Item);

// "3." for decimal, "c." for lower-alpha, "iii." for lower-roman, and so on.
// Letters run a..z, aa..; roman numerals cover 1..3999; other numbers fall back
// to decimal. Empty for the marker kinds that are shapes.
std::u16string ListMarkerText(TListStyleType Type, int32_t Number);
