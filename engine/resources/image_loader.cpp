#include "engine/resources/image_loader.h"

#include <pthread.h>

#include <algorithm>

#include "engine/dom/document.h"
#include "engine/dom/ht_global.h"
#include "engine/resources/images.h"

namespace {

// A plain pointer, freed only by the engine's module end (StopLoader): a static
// smart pointer would be destroyed in an unspecified order with that module
// end, which then freed the loader a second time at exit.
THtImageLoader* gLoader = nullptr;

void StopLoader() {
  delete gLoader;
  gLoader = nullptr;
}

}  // namespace

THtImageLoader* HtImageLoader() {
  if (!gLoader) {
    // Made before the thread starts, so the thread never races its creation.
    HtGlobal();
    gLoader = new THtImageLoader();
    HtStopImageLoaderThread = StopLoader;
  }
  return gLoader;
}

THtImageLoader* HtImageLoaderIfRunning() {
  return gLoader;
}

THtImageLoader::THtImageLoader() {
  fThread = std::thread([this] { Execute(); });
}

THtImageLoader::~THtImageLoader() {
  {
    std::lock_guard<std::mutex> L(fSection);
    fTerminated = true;
  }
  fWake.notify_all();
  if (fThread.joinable()) fThread.join();
}

void THtImageLoader::LoadImage(const std::u16string& Url, THtDocument* Doc, THtImage* Image) {
  {
    std::lock_guard<std::mutex> L(fSection);
    auto R = std::make_unique<TImageLoadRec>();
    R->Url = Url;
    R->Doc = Doc;
    R->Image = Image;
    FQueue.push_back(std::move(R));
  }
  fWake.notify_one();
}

void THtImageLoader::Unsubscribe(THtDocument* Doc) {
  std::lock_guard<std::mutex> L(fSection);
  if (fCurrent && fCurrent->Doc == Doc) fCurrent.reset();
  FQueue.erase(
      std::remove_if(FQueue.begin(), FQueue.end(),
                     [Doc](const std::unique_ptr<TImageLoadRec>& R) { return R->Doc == Doc; }),
      FQueue.end());
}

size_t THtImageLoader::QueueCount() {
  std::lock_guard<std::mutex> L(fSection);
  return FQueue.size();
}

void THtImageLoader::WaitIdle() {
  std::unique_lock<std::mutex> L(fSection);
  fIdle.wait(L, [this] { return fTerminated || (FQueue.empty() && !fBusy); });
}

void THtImageLoader::Execute() {
  pthread_setname_np(pthread_self(), "HtImageLoader");
  std::unique_lock<std::mutex> L(fSection);
  while (!fTerminated) {
    // Waiting on the queue instead of polling keeps the order: one record at a
    // time, first in first out.
    fWake.wait(L, [this] { return fTerminated || !FQueue.empty(); });
    if (fTerminated) break;
    fCurrent = std::move(FQueue.front());
    FQueue.pop_front();
    fBusy = true;
    THtDocument* Doc = fCurrent->Doc;
    const std::u16string Url = fCurrent->Url;
    L.unlock();
    // The resolver must not rely on Doc: it may be destroyed during the call.
    // Decoding needs nothing shared either, so it runs outside the lock too.
    std::unique_ptr<TBitmap> Picture;
    try {
      Picture = THtImage::Decode(ImageStringtoBytes(HtGlobal().GetURL(Doc, Url, nullptr)));
    } catch (...) {
      Picture.reset();
    }
    L.lock();
    // Still set only when the document did not unsubscribe meanwhile. The image
    // only receives the picture: the user-interface thread takes it over when
    // it next asks for it, so layout and painting never see it change.
    if (fCurrent) {
      fCurrent->Image->Deliver(std::move(Picture));
      fCurrent->Doc->NeedRecalc = true;
    }
    fCurrent.reset();
    fBusy = false;
    fIdle.notify_all();
  }
  fIdle.notify_all();
}
