/*
 * Keeps one QApplication alive for the whole test program and builds the panels the tests work on.
 * The environment is registered during static initialisation, so GoogleTest sets it up before the
 * first test and takes it down after the last.
 */
#include "tests/control/control_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>

#include "graphics/graphics_platform.h"
#include "platform/qt/qt_platform.h"

namespace {

class TQtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // A platform chosen by the caller wins. The variable must be set before QApplication is built,
    // which reads it then.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    fApp = std::make_unique<QApplication>(fArgc, fArgv);
    InstallQtPlatform();
  }
  void TearDown() override {
    SetGraphicsPlatform(nullptr);
    fApp.reset();
  }

 private:
  // QApplication keeps references to these, so they are members that outlive it.
  int fArgc = 1;
  char fName[13] = "test_control";
  char* fArgv[2] = {fName, nullptr};
  std::unique_ptr<QApplication> fApp;
};

[[maybe_unused]] ::testing::Environment* const QtEnvironment =
    ::testing::AddGlobalTestEnvironment(new TQtEnvironment);

}  // namespace

std::unique_ptr<THtPanel> MakePanel(int ClientW, int ClientH) {
  auto panel = std::make_unique<THtPanel>();
  panel->resize(ClientW + panel->verticalScrollBar()->sizeHint().width(), ClientH);
  panel->show();
  return panel;
}

void RecordPointer(THtPanel& Panel, std::vector<TPointerCall>& Log) {
  // Log is captured by reference and must outlive the documents made here.
  Panel.DocumentClass = [&Log] { return std::make_unique<TRecordingDocument>(&Log); };
}

void LoadBlock(THtPanel& Panel, int Height, int Width, const char* Color) {
  Panel.SetStyles({QStringLiteral("body {margin: 0; padding: 0}")});
  Panel.SetHTML({QStringLiteral("<div style=\"width: %1px; height: %2px; background: %3\"></div>")
                     .arg(Width)
                     .arg(Height)
                     .arg(QLatin1String(Color))});
}
