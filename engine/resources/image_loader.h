// The background image loader: one process-wide thread ("HtImageLoader") that
// fetches queued image URLs through the global URL resolver and decodes them
// into the waiting images of their documents.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class THtDocument;
class THtImage;

struct TImageLoadRec {
  std::u16string Url;
  THtDocument* Doc = nullptr;  // the requesting document; not owned
  THtImage* Image = nullptr;   // the image to fill; owned by Doc's cache
};

class THtImageLoader {
 public:
  THtImageLoader();   // starts the thread
  ~THtImageLoader();  // asks the thread to end and waits for it; queued loads are dropped
  THtImageLoader(const THtImageLoader&) = delete;
  THtImageLoader& operator=(const THtImageLoader&) = delete;

  // Queues a load, first in first out.
  void LoadImage(const std::u16string& Url, THtDocument* Doc, THtImage* Image);
  // Forgets every load of Doc, including the one in progress: once this returns
  // the loader never touches Doc or its images again.
  void Unsubscribe(THtDocument* Doc);
  // Queued loads, not counting the one in progress.
  size_t QueueCount();
  // Waits until the queue is empty and nothing is in progress (for tests and hosts
  // that must see every picture before painting).
  void WaitIdle();

 private:
  void Execute();

  std::deque<std::unique_ptr<TImageLoadRec>> FQueue;
  std::mutex fSection;  // guards FQueue, fCurrent and fTerminated
  std::unique_ptr<TImageLoadRec> fCurrent;
  bool fBusy = false;  // a record was taken and is not finished yet
  bool fTerminated = false;
  std::condition_variable fWake;  // queue filled or termination asked
  std::condition_variable fIdle;  // a record finished
  std::thread fThread;
};

// The loader singleton, created and started on first use.
THtImageLoader* HtImageLoader();
// The loader when it was created, else null (never creates it).
THtImageLoader* HtImageLoaderIfRunning();
