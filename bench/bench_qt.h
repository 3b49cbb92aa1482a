// The Qt application (offscreen unless QT_QPA_PLATFORM says otherwise; a
// widget one, as the list benchmark shows widgets) and
// the Qt graphics platform that every benchmark measuring text or painting needs;
// made once per process on first use.
#pragma once

#include <QApplication>
#include <memory>

#include "platform/qt/qt_platform.h"

inline void EnsureQtPlatform() {
  static std::unique_ptr<QApplication> app = [] {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "lumenweave_bench";
    static char* argv[] = {name, nullptr};
    auto a = std::make_unique<QApplication>(argc, argv);
    InstallQtPlatform();
    return a;
  }();
}
