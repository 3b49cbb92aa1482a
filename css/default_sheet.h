// The built-in default style sheet text: 53 rules giving HTML elements their
// usual display, margins, fonts and decorations. The engine parses it once into
// its shared default THtStyleSheet.
#pragma once

#include <string>

const std::u16string& DefaultStyleSheetText();
