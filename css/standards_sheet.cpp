#include "css/standards_sheet.h"

const std::u16string& StandardsStyleSheetText() {
  // One rule per line, in cascade order; the values are HTML's rendering rules.
  // Nested lists lose their vertical margins again after the 1em of lists.
  static const std::u16string text =
      uR"css(
meta, link, script, base, noscript, template { display: none }
body { margin: 8px }
p, ul, ol, dl, dir, menu, blockquote, pre { margin-top: 1em; margin-bottom: 1em }
figure { margin: 1em 40px }
form { margin-top: 0; margin-bottom: 0 }
h1 { font-size: 2em; margin-top: .67em; margin-bottom: .67em }
h2 { font-size: 1.5em; margin-top: .83em; margin-bottom: .83em }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em }
h4 { font-size: 1em; margin-top: 1.33em; margin-bottom: 1.33em }
h5 { font-size: .83em; margin-top: 1.67em; margin-bottom: 1.67em }
h6 { font-size: .67em; margin-top: 2.33em; margin-bottom: 2.33em }
ol ul, ul ol, ul ul, ol ol, dl ul, dl ol, ul dl, ol dl, dl dl { margin-top: 0; margin-bottom: 0 }
)css";
  return text;
}
