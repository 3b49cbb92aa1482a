// What every `lumenweave` command that lays out or paints needs: a Qt GUI
// application on the offscreen platform (fonts need one; no display does), the
// Qt graphics platform installed for its lifetime, and a document whose linked
// resources resolve through the command's resource policy.
#pragma once

#include <memory>
#include <string>

class QGuiApplication;
class THtDocument;
class TToolResources;

class TToolQtSession {
 public:
  // Selects the offscreen platform unless QT_QPA_PLATFORM is set, reports Qt's
  // critical messages as "lumenweave: ..." lines, creates the application and
  // installs the Qt graphics platform.
  TToolQtSession();
  // Uninstalls the platform before the application goes.
  ~TToolQtSession();
  TToolQtSession(const TToolQtSession&) = delete;
  TToolQtSession& operator=(const TToolQtSession&) = delete;

 private:
  int fArgc = 1;
  char fName[11] = "lumenweave";
  char* fArgv[2] = {fName, nullptr};
  std::unique_ptr<QGuiApplication> fApp;
};

// Black text on a white page, linked texts from Resources, ExtraCss (may be
// empty) in the document sheet before the markup, then Html parsed.
void LoadToolDocument(THtDocument& Doc, const TToolResources& Resources, std::u16string Html,
                      const std::u16string& ExtraCss);
