// A QGuiApplication for the whole test run (fonts and the screen need one), with
// the Qt graphics platform installed. ctest runs offscreen; so does a direct run.
#include "qt_test_env.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

#include "graphics/graphics_platform.h"
#include "platform/qt/qt_platform.h"

namespace {

class TQtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char arg0[] = "test_platform";
    static char* argv[] = {arg0, nullptr};
    fApp = std::make_unique<QGuiApplication>(argc, argv);
    InstallQtPlatform();
  }
  void TearDown() override {
    SetGraphicsPlatform(nullptr);
    fApp.reset();
  }

 private:
  std::unique_ptr<QGuiApplication> fApp;
};

[[maybe_unused]] ::testing::Environment* const gQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new TQtEnvironment);

}  // namespace

QImage WhiteImage(int w, int h) {
  QImage I(w, h, QImage::Format_ARGB32_Premultiplied);
  I.fill(Qt::white);
  return I;
}

QRect PaintedBounds(const QImage& Image) {
  QRect R;
  for (int y = 0; y < Image.height(); ++y)
    for (int x = 0; x < Image.width(); ++x)
      if (Image.pixel(x, y) != 0xFFFFFFFFu) R |= QRect(x, y, 1, 1);
  return R;
}

bool IsWhite(const QImage& Image, int x, int y) {
  return Image.pixel(x, y) == 0xFFFFFFFFu;
}

bool IsBlack(const QImage& Image, int x, int y) {
  return Image.pixel(x, y) == 0xFF000000u;
}
