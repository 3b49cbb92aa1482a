#include "animation/animation_thread.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>

#include "animation/style_transitions.h"
#include "css/ht_style_sheet.h"
#include "engine/dom/document.h"
#include "engine/dom/ht_global.h"

namespace {

// Plain pointers, used on the user-interface thread only; freed by the engine's
// module end (HtFinalizeEngine), like the image loader.
TAnimationThread* gThread = nullptr;
TUiDispatch* gDispatch = nullptr;

void StopThread() {
  delete gThread;
  gThread = nullptr;
}

THtAnimationScheduler* Scheduler(bool Create) {
  return Create ? HtAnimationThread() : HtAnimationThreadIfRunning();
}

}  // namespace

void HtInstallAnimation(TUiDispatch Dispatch) {
  if (gDispatch || !Dispatch) return;
  gDispatch = new TUiDispatch(std::move(Dispatch));
  HtAnimationScheduler = Scheduler;
  HtInstallTransitions();
}

TAnimationThread* HtAnimationThread() {
  if (!gThread && gDispatch) {
    gThread = new TAnimationThread(*gDispatch);
    HtStopAnimationThread = StopThread;
  }
  return gThread;
}

TAnimationThread* HtAnimationThreadIfRunning() {
  return gThread;
}

// ---- TAnimationThread ----

TAnimationThread::TAnimationThread(TUiDispatch Dispatch, TClock Clock)
    : fDispatch(std::move(Dispatch)), SW(std::move(Clock)) {
  fPrevious = Now();
  fThread = std::thread([this] { Execute(); });
}

TAnimationThread::~TAnimationThread() {
  {
    std::lock_guard<std::mutex> L(fLock);
    fTerminated = true;
  }
  fWake.notify_all();
  if (fThread.joinable()) fThread.join();
}

int64_t TAnimationThread::Now() const {
  if (SW) return SW();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TAnimationThread::RegisterDoc(THtDocument* Doc) {
  {
    std::lock_guard<std::mutex> L(fLock);
    if (std::find(Docs.begin(), Docs.end(), Doc) != Docs.end()) return;
    // Waking from idle: the first step is one interval, not the idle time.
    if (!HasWork()) fPrevious = Now() - Step * QPFrequency;
    Docs.push_back(Doc);
  }
  fWake.notify_all();
}

void TAnimationThread::UnregisterDoc(THtDocument* Doc) {
  std::lock_guard<std::mutex> L(fLock);
  Docs.erase(std::remove(Docs.begin(), Docs.end(), Doc), Docs.end());
}

void TAnimationThread::Subscribe(TAnimationProc Proc) {
  {
    std::lock_guard<std::mutex> L(fLock);
    if (!HasWork()) fPrevious = Now() - Step * QPFrequency;
    Procs.push_back(Proc);
  }
  fWake.notify_all();
}

void TAnimationThread::Unsubscribe(TAnimationProc Proc) {
  std::lock_guard<std::mutex> L(fLock);
  auto It = std::find(Procs.begin(), Procs.end(), Proc);
  if (It != Procs.end()) Procs.erase(It);
}

bool TAnimationThread::IsRegistered(THtDocument* Doc) {
  std::lock_guard<std::mutex> L(fLock);
  return std::find(Docs.begin(), Docs.end(), Doc) != Docs.end();
}

size_t TAnimationThread::DocCount() {
  std::lock_guard<std::mutex> L(fLock);
  return Docs.size();
}

uint64_t TAnimationThread::PostedTicks() {
  std::lock_guard<std::mutex> L(fLock);
  return fPosted;
}

void TAnimationThread::Execute() {
  pthread_setname_np(pthread_self(), "HTAnimation");
  std::unique_lock<std::mutex> L(fLock);
  while (!fTerminated) {
    // Idle (nothing registered) or a tick still waiting: sleep until woken.
    fWake.wait(L, [this] { return fTerminated || (HasWork() && !fTickPosted); });
    if (fTerminated) break;
    fTickPosted = true;
    ++fPosted;
    // The tick looks the thread up again when it runs, so a tick that arrives
    // after the thread has gone does nothing.
    fDispatch([] {
      if (TAnimationThread* T = HtAnimationThreadIfRunning()) T->RunTick();
    });
    fWake.wait_for(L, std::chrono::milliseconds(Step), [this] { return fTerminated; });
  }
}

void TAnimationThread::RunTick() {
  int64_t step;
  {
    std::lock_guard<std::mutex> L(fLock);
    fTickPosted = false;
    const int64_t now = Now();
    // A slow tick passes the real elapsed time, so animations keep their duration.
    step = std::max<int64_t>((now - fPrevious) / std::max<int64_t>(QPFrequency, 1), Step);
    fPrevious = now;
  }
  fWake.notify_all();
  Tick(static_cast<int32_t>(std::min<int64_t>(step, INT32_MAX)));
}

void TAnimationThread::Tick(int32_t StepMs) {
  std::vector<THtDocument*> docs, due;
  std::vector<TAnimationProc> procs;
  {
    std::lock_guard<std::mutex> L(fLock);
    docs = Docs;
  }
  // A document may be unregistered (destroyed) by anything a tick calls, so
  // each one is looked up again right before it is touched.
  for (THtDocument* D : docs) {
    if (!IsRegistered(D)) continue;
    try {
      if (D->Visible) D->Animate(StepMs);
    } catch (...) {
      // One broken document must not stop the others' animations.
    }
    if (D->NeedRepaint || D->fChanged) {
      due.push_back(D);
    } else if (!D->Animations || D->Animations->Count() == 0) {
      UnregisterDoc(D);
      D->SubscribedtoAnimation = false;
    }
  }
  {
    std::lock_guard<std::mutex> L(fLock);
    procs = Procs;
  }
  for (const TAnimationProc& P : procs) {
    bool still;
    {
      std::lock_guard<std::mutex> L(fLock);
      still = std::find(Procs.begin(), Procs.end(), P) != Procs.end();
    }
    if (still) P.Code(P.Data, StepMs);
  }
  for (THtDocument* D : due)
    if (IsRegistered(D)) RepaintDoc(D);
}

void TAnimationThread::RepaintDoc(THtDocument* D) {
  try {
    if (D->fChanged) {
      D->CalcStyle(D->Styles.get());
      D->fChanged = false;
    }
    if (D->NeedRecalc) D->Recalc();
    D->Repaint();
  } catch (...) {
    // The next tick or paint tries again.
  }
}
