// Test doubles for the animation layer: a user-interface queue that stands for
// the host's event loop (ticks posted by the animation thread wait there until
// the test thread runs them), and documents built from markup and marked as
// painted, which is when transitions start.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "animation/animation_thread.h"
#include "engine/dom/document.h"
#include "utils/str_utils.h"

class TUiQueue {
 public:
  static TUiQueue& Get() {
    static TUiQueue Q;
    return Q;
  }
  void Post(std::function<void()> F) {
    {
      std::lock_guard<std::mutex> L(fLock);
      fItems.push_back(std::move(F));
    }
    fCv.notify_all();
  }
  // Waits up to Timeout for a posted function; true when one arrived.
  bool WaitPosted(std::chrono::milliseconds Timeout = std::chrono::seconds(5)) {
    std::unique_lock<std::mutex> L(fLock);
    return fCv.wait_for(L, Timeout, [this] { return !fItems.empty(); });
  }
  // Runs what is queued now, on the calling (user-interface) thread.
  int RunPending() {
    std::deque<std::function<void()>> Items;
    {
      std::lock_guard<std::mutex> L(fLock);
      Items.swap(fItems);
    }
    for (auto& F : Items) F();
    return static_cast<int>(Items.size());
  }
  size_t Count() {
    std::lock_guard<std::mutex> L(fLock);
    return fItems.size();
  }

 private:
  std::mutex fLock;
  std::condition_variable fCv;
  std::deque<std::function<void()>> fItems;
};

// Installs the animation layer with the test queue as the event loop (once per
// process, like a host would).
inline void InstallTestAnimation() {
  HtInstallAnimation([](std::function<void()> F) { TUiQueue::Get().Post(std::move(F)); });
}

inline void MarkDrawn(TElement* E) {
  E->Flags.Include(efDrawed);
  for (int32_t i = 0; i < E->GetCount(); ++i) MarkDrawn(E->E(i));
}

// A document from Html, styled and marked as painted; repaints are counted
// instead of painted.
struct TAnimDoc {
  std::unique_ptr<THtDocument> Doc = std::make_unique<THtDocument>();
  int Repaints = 0;

  explicit TAnimDoc(const std::string& Html) {
    InstallTestAnimation();
    Doc->fOnRepaint = [this](TElement*) { ++Repaints; };
    Doc->Parse(U16(Html));
    MarkDrawn(Doc.get());
  }
  TElement* ById(const char16_t* Id) { return Doc->GetElementbyId(Id); }
  // Switches a pseudo-class and runs the style pass, as pointer input does.
  void SetState(TElement* E, TCSSPseudoClass PC, bool On) {
    E->SetPseudoClass(PC, On);
    Doc->CalcStyle(Doc->Styles.get());
  }
  int32_t AnimationCount() const { return Doc->Animations ? Doc->Animations->Count() : 0; }
};
