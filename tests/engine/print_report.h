// A generated report of about thirty A4 pages for printing tests: a title,
// a picture, sections of paragraphs, a long table with a header row, and a
// running footer with the page number.
#pragma once

#include <string>

namespace lwprint {

// A small red picture (a PNG of one pixel, drawn 240 x 120).
constexpr const char* ReportPicture =
    "data:image/png;base64,"
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg"
    "==";

inline std::string ReportHtml(int Sections = 10, int Rows = 900) {
  std::string h =
      "<style>body { margin: 40px 40px 70px 40px } p { margin: 6px 0 }"
      " #footer { position: running(footer); height: 40px; text-align: center }"
      " .pn:before { content: counter(page) }"
      " table { border-collapse: collapse } td, th { border: 1px solid #888888; padding: 2px 6px }"
      " th { background-color: #dddddd }</style>"
      "<div id=footer>Page <span class=pn></span></div>"
      "<h1>Quarterly report</h1>";
  h += std::string("<img width=240 height=120 src='") + ReportPicture + "'>";
  for (int s = 1; s <= Sections; ++s) {
    h += "<h2>Section " + std::to_string(s) + "</h2>";
    for (int p = 1; p <= 8; ++p)
      h += "<p>Paragraph " + std::to_string(s) + "." + std::to_string(p) +
           " tells what changed in this part of the business over the quarter, who did the "
           "work, what it cost and what comes next, in plain words over a few lines of "
           "text.</p>";
  }
  h += "<h2>Figures</h2><table><tr><th>Item</th><th>Region</th><th>Amount</th></tr>";
  for (int r = 1; r <= Rows; ++r)
    h += "<tr><td>Item " + std::to_string(r) + "</td><td>Region " + std::to_string(r % 7) +
         "</td><td>" + std::to_string(r * 37) + "</td></tr>";
  h += "</table><p>End of the report.</p>";
  return h;
}

}  // namespace lwprint
