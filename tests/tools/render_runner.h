// Runs `lumenweave render` on a page and loads the PNG it writes, for tests
// that sample pixels of the picture.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/tools/tool_runner.h"

namespace lwtool {

struct TRendered {
  QImage Image;  // null when the tool wrote no picture
  std::string Err;
  int Status = -1;
};

// `lumenweave render Page -o TEMP Args...`; the temporary file is removed.
inline TRendered RenderPage(const std::string& Page, const std::vector<std::string>& Args) {
  const std::string Out = TempPath("render.png");
  std::vector<std::string> All{"render", Page, "-o", Out};
  All.insert(All.end(), Args.begin(), Args.end());
  const TRunResult R = RunTool(All);
  QImage I(QString::fromStdString(Out));
  std::remove(Out.c_str());
  return {I.isNull() ? I : I.convertToFormat(QImage::Format_ARGB32), R.Err, R.Status};
}

// The pixel as "RRGGBB".
inline std::string Rgb(const QImage& I, int x, int y) {
  const QColor c = I.pixelColor(x, y);
  char b[16];
  std::snprintf(b, sizeof b, "%02X%02X%02X", c.red(), c.green(), c.blue());
  return b;
}

}  // namespace lwtool
