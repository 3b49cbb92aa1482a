// Copying one CSS property from one computed style to another: what the
// keywords "inherit" (from the parent's style) and "initial" (from a fresh
// style) do for every property the engine knows.
#pragma once

#include <string_view>

class TElementStyle;

// Copies the fields of the property (or shorthand) Name from Src into Dst.
// False when Name is not a property this table knows.
bool CopyProperty(std::u16string_view Name, TElementStyle& Dst, const TElementStyle& Src);

// A style holding every property's initial value (text colour black, font
// size medium), the source of "initial" and of "inherit" at the root.
const TElementStyle& InitialStyle();
