#include "css/default_sheet.h"

const std::u16string& DefaultStyleSheetText() {
  // One rule per line, in cascade order. "_body" deliberately matches no element.
  // Every rule here weighs less than any author rule (see HTML4StyleSheet).
  static const std::u16string text =
      uR"css(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6, noframes, ol, p, ul, center, dir, hr, menu, pre { display: block; unicode-bidi: embed }
article, aside, details, figcaption, figure, footer, header, hgroup, main, nav, section, summary { display: block }
figure { margin: 1em 40px }
li { display: list-item }
head, style { display: none }
table { display: table }
tr { display: table-row }
thead { display: table-header-group }
tbody { display: table-row-group }
tfoot { display: table-footer-group }
col { display: table-column }
colgroup { display: table-column-group }
td, th { display: table-cell }
caption { display: table-caption }
th { font-weight: bold; text-align: center }
caption { text-align: center }
_body { margin: 8px }
h1 { font-size: 2em; margin: .67em 0 }
h2 { font-size: 1.5em; margin: .75em 0 }
h3 { font-size: 1.17em; margin: .83em 0 }
h4, p, blockquote, ul, fieldset, form, ol, dl, dir, menu { margin: 1.12em 0 }
h5 { font-size: .83em; margin: 1.5em 0 }
h6 { font-size: .75em; margin: 1.67em 0 }
h1, h2, h3, h4, h5, h6, b, strong { font-weight: bold }
blockquote { margin-left: 40px; margin-right: 40px }
i, cite, em, var, address { font-style: italic }
pre, tt, code, kbd, samp { font-family: monospace }
pre { white-space: pre }
button, textarea, input, select { display: inline-block }
big { font-size: 1.17em }
small, sub, sup { font-size: .83em }
sub { vertical-align: sub }
sup { vertical-align: super }
table { border-spacing: 2px; }
thead, tbody, tfoot { vertical-align: middle }
td, th, tr { vertical-align: inherit }
s, strike, del { text-decoration: line-through }
hr { border-top: 1px black }
ol, ul, dir, menu, dd { margin-left: 40px }
ol { list-style-type: decimal }
ol ul, ul ol, ul ul, ol ol { margin-top: 0; margin-bottom: 0 }
ul { list-style-type: disc }
ul ul, ol ul { list-style-type: circle }
ul ul ul, ul ol ul, ol ul ul, ol ol ul { list-style-type: square }
u, ins { text-decoration: underline }
br:before { content: "\A"; white-space: pre-line }
center { text-align: center }
a:link { color: blue; text-decoration: underline }
:visited { color: maroon }
:focus { outline: thin dotted invert }
img, image { display: inline-block }
fieldset { margin: 3px 3px; padding: 3px 3px; border: solid #aaa 1px; border-radius: 5px }
legend { display: inline-block; position: absolute }
control, video { display: inline-block }
xbody { display: block }
desc, title { display: none }
svg { display: block }
iframe { display: inline-block; border: 2px inset }
)css";
  return text;
}
