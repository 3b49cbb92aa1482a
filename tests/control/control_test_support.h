// Shared set-up for the widget tests: a QApplication on the offscreen platform
// with the Qt graphics platform installed (made once, before the first test),
// a document that records the pointer calls it receives, and panel helpers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "control/ht_panel.h"
#include "engine/dom/document.h"

struct TPointerCall {
  enum TKind { pkMove, pkDown, pkUp, pkWheel } Kind;
  int32_t X, Y, State;
  bool operator==(const TPointerCall&) const = default;
};

class TRecordingDocument : public THtDocument {
 public:
  explicit TRecordingDocument(std::vector<TPointerCall>* ALog) : fLog(ALog) {}
  void OnMouseMove(int32_t X, int32_t Y, int32_t State) override {
    fLog->push_back({TPointerCall::pkMove, X, Y, State});
    THtDocument::OnMouseMove(X, Y, State);
  }
  void OnMouseDown(int32_t X, int32_t Y, bool Down) override {
    fLog->push_back({Down ? TPointerCall::pkDown : TPointerCall::pkUp, X, Y, 0});
    THtDocument::OnMouseDown(X, Y, Down);
  }
  void OnMouseWheel(int32_t Shift, int32_t WheelDelta, TPoint MousePos) override {
    fLog->push_back({TPointerCall::pkWheel, MousePos.X, MousePos.Y, WheelDelta});
    THtDocument::OnMouseWheel(Shift, WheelDelta, MousePos);
  }

 private:
  std::vector<TPointerCall>* fLog;
};

// A shown panel whose viewport is ClientW x ClientH (the vertical bar is
// always there and takes its own room).
std::unique_ptr<THtPanel> MakePanel(int ClientW, int ClientH);
// Makes the panel's documents TRecordingDocuments writing to Log.
void RecordPointer(THtPanel& Panel, std::vector<TPointerCall>& Log);
// One block of the given height (and width) at the top left of an unmargined page.
void LoadBlock(THtPanel& Panel, int Height, int Width = 200, const char* Color = "#0000ff");
