// TAnimationThread ("HTAnimation"): the process-wide clock of all animation.
//
// Threading: the thread only decides WHEN to tick. It never touches a document:
// about every Step ms, while some document or procedure is registered, it posts
// one tick to the user-interface thread through the host's dispatch hook, and
// posts no other until that tick has run. The tick itself (stepping the
// animations, which write style fields, then restyle, layout and repaint) runs
// on the user-interface thread like every other use of a document, so it can
// never race style resolution, layout or painting. With nothing registered the
// thread sleeps on a condition variable and costs nothing.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/dom/doc_animation.h"

// Runs a function later on the user-interface thread; must not run it inline.
using TUiDispatch = std::function<void(std::function<void()>)>;
// A tick procedure: called with the step time in ms on every tick, on the
// user-interface thread. Identified by its code and data together.
struct TAnimationProc {
  void (*Code)(void* Data, int32_t Step) = nullptr;
  void* Data = nullptr;
  friend bool operator==(const TAnimationProc&, const TAnimationProc&) = default;
};

class TAnimationThread : public THtAnimationScheduler {
 public:
  // Milliseconds from any fixed origin; steady_clock unless a test injects one.
  using TClock = std::function<int64_t()>;

  explicit TAnimationThread(TUiDispatch Dispatch, TClock Clock = nullptr);
  // Ends the thread and waits for it. Ticks already posted find no thread and
  // do nothing.
  ~TAnimationThread() override;
  TAnimationThread(const TAnimationThread&) = delete;
  TAnimationThread& operator=(const TAnimationThread&) = delete;

  uint32_t Step = 10;       // tick interval in ms, and the smallest step
  int64_t QPFrequency = 1;  // divisor applied to clock milliseconds

  // THtAnimationScheduler. Registering wakes the thread; unregistering takes
  // effect at once, also in the middle of a tick.
  void RegisterDoc(THtDocument* Doc) override;
  void UnregisterDoc(THtDocument* Doc) override;
  void Subscribe(TAnimationProc Proc);
  void Unsubscribe(TAnimationProc Proc);

  // The posted tick: step = the clock time since the previous tick (at least
  // Step), then Tick(step). User-interface thread.
  void RunTick();
  // One tick with a given step: step every visible document, repaint those
  // that changed (restyle and layout first when needed), drop documents that
  // have nothing left, call the procedures. User-interface thread.
  void Tick(int32_t StepMs);

  bool IsRegistered(THtDocument* Doc);
  size_t DocCount();
  // Ticks posted so far (for tests and measurements).
  uint64_t PostedTicks();

 private:
  void Execute();
  bool HasWork() const { return !Docs.empty() || !Procs.empty(); }
  void RepaintDoc(THtDocument* Doc);
  int64_t Now() const;

  TUiDispatch fDispatch;
  TClock SW;
  std::mutex fLock;  // guards everything below
  std::vector<THtDocument*> Docs;
  std::vector<TAnimationProc> Procs;
  bool fTerminated = false;
  bool fTickPosted = false;  // a tick waits for the user-interface thread
  int64_t fPrevious = 0;     // clock time of the previous tick
  uint64_t fPosted = 0;
  std::condition_variable fWake;
  std::thread fThread;
};

// Installs the animation layer: transitions start animations, documents
// register with the thread, and the thread posts its ticks through Dispatch.
// Called by hosts with a user-interface event loop (the panel); the first
// dispatch installed stays. Without it, style changes take effect at once.
void HtInstallAnimation(TUiDispatch Dispatch);
// The process-wide thread, created and started on first use; null before
// HtInstallAnimation.
TAnimationThread* HtAnimationThread();
// The thread if it was started, else null (never creates it).
TAnimationThread* HtAnimationThreadIfRunning();
