// The rules standards mode lays over the default style sheet: the block margins
// and heading sizes browsers give HTML elements. A document in standards mode
// indexes them after the default sheet; both weigh 0, so these win where they
// differ and every author rule still wins over both.
#pragma once

#include <string>

const std::u16string& StandardsStyleSheetText();
