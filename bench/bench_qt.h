// The Qt application (offscreen unless QT_QPA_PLATFORM says otherwise) and
// the Qt graphics platform that every benchmark measuring text or painting needs;
// made once per process on first use. Where the widget layer is linked (the
// list benchmark shows widgets) it is a widget application.
#pragma once

#include <memory>

#if __has_include(<QApplication>)
#include <QApplication>
using TBenchApplication = QApplication;
#else
#include <QGuiApplication>
using TBenchApplication = QGuiApplication;
#endif

#include "platform/qt/qt_platform.h"

inline void EnsureQtPlatform() {
  static std::unique_ptr<TBenchApplication> app = [] {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "lumenweave_bench";
    static char* argv[] = {name, nullptr};
    auto a = std::make_unique<TBenchApplication>(argc, argv);
    InstallQtPlatform();
    return a;
  }();
}
