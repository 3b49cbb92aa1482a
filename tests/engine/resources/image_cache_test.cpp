// The document's image lookup: data: URLs, the cache by URL (letter case
// ignored), the host callbacks in order, misses and unreadable data, forgetting
// the cache, and the background loader with documents that go away. The
// headless platform decodes nothing, so pictures themselves are checked in
// tests/platform.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/dom/document.h"
#include "engine/dom/ht_global.h"
#include "engine/resources/image_loader.h"
#include "engine/resources/images.h"

namespace {

struct TCountingHost {
  int ImageCalls = 0;
  int UrlCalls = 0;
  std::vector<uint8_t> Bytes;
  std::u16string Text;
  std::u16string LastUrl;

  void Attach(THtDocument& Doc) {
    Doc.fOnGetImage = [this](THtDocument*, const std::u16string& Url, TElement*) {
      ++ImageCalls;
      LastUrl = Url;
      return Bytes;
    };
    Doc.fOnGetUrl = [this](THtDocument*, const std::u16string&, TElement*) {
      ++UrlCalls;
      return Text;
    };
  }
};

}  // namespace

TEST(ImageCache, WithoutCallbacksOnlyDataUrlsGiveImages) {
  THtDocument Doc;
  Doc.fOnGetUrl = nullptr;
  EXPECT_EQ(Doc.GetImage(u"a.png", nullptr), nullptr);
  EXPECT_EQ(Doc.GetImage(u"http://x/b.png", nullptr), nullptr);
  THtImage* D = Doc.GetImage(u"data:image/png;base64,AAAA", nullptr);
  ASSERT_NE(D, nullptr);
  EXPECT_TRUE(D->fLoaded);
}

TEST(ImageCache, SameUrlAsksTheHostOnceIgnoringLetterCase) {
  THtDocument Doc;
  TCountingHost Host;
  Host.Bytes = {1, 2, 3};  // unreadable: an image object without picture
  Host.Attach(Doc);
  THtImage* A = Doc.GetImage(u"Img/Photo.PNG", nullptr);
  THtImage* B = Doc.GetImage(u"img/photo.png", nullptr);
  ASSERT_NE(A, nullptr);
  EXPECT_EQ(A, B);
  EXPECT_EQ(Host.ImageCalls, 1);
  EXPECT_EQ(Host.UrlCalls, 0) << "bytes from the image callback end the search";
  EXPECT_NE(Doc.GetImage(u"img/other.png", nullptr), A);
  EXPECT_EQ(Host.ImageCalls, 2);
}

TEST(ImageCache, UnreadableDataGivesAnEmptyImageWithoutThrowing) {
  THtDocument Doc;
  TCountingHost Host;
  Host.Bytes = {0x89, 'P', 'N', 'G', 0, 0, 0, 0};
  Host.Attach(Doc);
  THtImage* I = nullptr;
  EXPECT_NO_THROW(I = Doc.GetImage(u"broken.png", nullptr));
  ASSERT_NE(I, nullptr);
  EXPECT_EQ(I->GI, nullptr);
  EXPECT_TRUE(I->fLoaded);
  EXPECT_EQ(I->Width(), 0);
  EXPECT_EQ(I->GetBrush(TPointF()), nullptr);
}

TEST(ImageCache, AMissIsNotCachedAndFallsBackToTheUrlCallback) {
  THtDocument Doc;
  TCountingHost Host;
  Host.Attach(Doc);
  EXPECT_EQ(Doc.GetImage(u"missing.png", nullptr), nullptr);
  EXPECT_EQ(Doc.GetImage(u"missing.png", nullptr), nullptr);
  EXPECT_EQ(Host.ImageCalls, 2);
  EXPECT_EQ(Host.UrlCalls, 2);
  // The URL callback's text becomes an image (and is then cached).
  Host.Text = u"xx";
  THtImage* I = Doc.GetImage(u"missing.png", nullptr);
  ASSERT_NE(I, nullptr);
  EXPECT_EQ(Doc.GetImage(u"MISSING.png", nullptr), I);
  EXPECT_EQ(Host.UrlCalls, 3);
}

TEST(ImageCache, DataUrlsAreDecodedEachTimeAndNeverAskTheHost) {
  THtDocument Doc;
  TCountingHost Host;
  Host.Attach(Doc);
  const std::u16string Url = u"data:image/png;base64,iVBORw0KGgo=";
  THtImage* A = Doc.GetImage(Url, nullptr);
  THtImage* B = Doc.GetImage(Url, nullptr);
  ASSERT_NE(A, nullptr);
  EXPECT_NE(A, B);
  EXPECT_EQ(Host.ImageCalls + Host.UrlCalls, 0);
  // "DATA:" is not a data URL: it goes to the host.
  Doc.GetImage(u"DATA:image/png;base64,iVBORw0KGgo=", nullptr);
  EXPECT_EQ(Host.ImageCalls, 1);
}

TEST(ImageCache, ResetAsksAgainAndKeepsOldImagesValid) {
  THtDocument Doc;
  TCountingHost Host;
  Host.Bytes = {7};
  Host.Attach(Doc);
  THtImage* Old = Doc.GetImage(u"a.png", nullptr);
  Doc.ResetImageCache();
  THtImage* New = Doc.GetImage(u"a.png", nullptr);
  EXPECT_EQ(Host.ImageCalls, 2);
  EXPECT_NE(Old, New);
  EXPECT_TRUE(Old->fLoaded) << "the forgotten image is still alive";
  THtDocument Fresh;
  EXPECT_NO_THROW(Fresh.ResetImageCache()) << "no cache yet";
}

TEST(ImageCache, TextFormPacksTwoBytesPerCharacterLowByteFirst) {
  const std::vector<uint8_t> Bytes{0x89, 0x50, 0x4E};
  const std::u16string S = ImageBytestoString(Bytes);
  ASSERT_EQ(S.size(), 2u);
  EXPECT_EQ(S[0], char16_t(0x5089));
  EXPECT_EQ(S[1], char16_t(0x004E));
  EXPECT_EQ(ImageStringtoBytes(S), (std::vector<uint8_t>{0x89, 0x50, 0x4E, 0x00}));
  EXPECT_TRUE(THtDocument::ImageFiletoBytes(u"  ").empty());
  EXPECT_TRUE(THtDocument::ImageFiletoString(u"/no/such/file.png").empty());
}

// ---- Background loading ----

namespace {

// A global resolver that can hold the loader inside a call until released.
struct TGate {
  std::mutex M;
  std::condition_variable Cv;
  bool Hold = false;
  bool Inside = false;
  std::atomic<int> Calls{0};

  void Install() {
    HtGlobal().fOnGetUrl = [this](THtDocument*, const std::u16string& Url, TElement*) {
      ++Calls;
      std::unique_lock<std::mutex> L(M);
      Inside = true;
      Cv.notify_all();
      Cv.wait(L, [this] { return !Hold; });
      Inside = false;
      return Url == u"none" ? std::u16string() : std::u16string(u"\x5089");
    };
  }
  void WaitInside() {
    std::unique_lock<std::mutex> L(M);
    Cv.wait(L, [this] { return Inside; });
  }
  void Release() {
    std::lock_guard<std::mutex> L(M);
    Hold = false;
    Cv.notify_all();
  }
  ~TGate() { HtGlobal().fOnGetUrl = nullptr; }
};

}  // namespace

TEST(ImageLoader, BackgroundLoadFillsTheSameImageLaterAndAsksForALayout) {
  TGate Gate;
  Gate.Install();
  THtDocument Doc;
  Doc.BackgroundImageLoading = true;
  Doc.NeedRecalc = false;
  bool HostAsked = false;
  Doc.fOnGetImage = [&](THtDocument*, const std::u16string&, TElement*) {
    HostAsked = true;
    return std::vector<uint8_t>{};
  };
  THtImage* I = Doc.GetImage(u"bg.png", nullptr);
  ASSERT_NE(I, nullptr);
  EXPECT_EQ(Doc.GetImage(u"BG.png", nullptr), I) << "cached while still loading";
  HtImageLoader()->WaitIdle();
  EXPECT_TRUE(I->fLoaded);
  EXPECT_TRUE(Doc.NeedRecalc);
  EXPECT_FALSE(HostAsked) << "the loader goes through the global resolver only";
  EXPECT_EQ(Gate.Calls.load(), 1);
}

TEST(ImageLoader, ADestroyedDocumentIsNeverTouched) {
  TGate Gate;
  Gate.Hold = true;
  Gate.Install();
  auto Busy = std::make_unique<THtDocument>();
  auto Queued = std::make_unique<THtDocument>();
  THtDocument Other;
  Busy->BackgroundImageLoading = Queued->BackgroundImageLoading = Other.BackgroundImageLoading =
      true;
  Busy->GetImage(u"one.png", nullptr);
  Gate.WaitInside();  // the loader is now inside the resolver for Busy
  Queued->GetImage(u"two.png", nullptr);
  Queued->GetImage(u"three.png", nullptr);
  Other.NeedRecalc = false;
  THtImage* Kept = Other.GetImage(u"four.png", nullptr);
  EXPECT_EQ(HtImageLoader()->QueueCount(), 3u);
  Queued.reset();
  EXPECT_EQ(HtImageLoader()->QueueCount(), 1u) << "the destroyed document's loads are unqueued";
  Busy.reset();  // while its load is in progress
  Gate.Release();
  HtImageLoader()->WaitIdle();
  // Busy's result was dropped (ASan reports any write into the freed document),
  // and the surviving document still got its image.
  EXPECT_EQ(Gate.Calls.load(), 2);
  EXPECT_TRUE(Kept->fLoaded);
  EXPECT_TRUE(Other.NeedRecalc);
}

TEST(ImageLoader, TheUserInterfaceMayReadAnImageWhileItIsLoading) {
  // Layout and painting ask a loading image for its size at any time; the
  // loader hands its result over instead of writing into what they read
  // (ThreadSanitizer checks this test).
  TGate Gate;
  Gate.Hold = true;
  Gate.Install();
  THtDocument Doc;
  Doc.BackgroundImageLoading = true;
  THtImage* I = Doc.GetImage(u"slow.png", nullptr);
  Gate.WaitInside();
  std::thread Release([&] { Gate.Release(); });
  int Reads = 0;
  do {
    Reads += I->Width() + I->Height() + 1;
    if (I->GetBrush(TPointF()) != nullptr) break;
  } while (!I->fLoaded);
  Release.join();
  HtImageLoader()->WaitIdle();
  EXPECT_TRUE(I->fLoaded);
  EXPECT_GT(Reads, 0);
  EXPECT_EQ(I->Picture(), nullptr) << "the headless platform decodes no picture";
}

TEST(ImageLoader, FinalizingTheEngineStopsTheLoader) {
  HtImageLoader();
  ASSERT_NE(HtImageLoaderIfRunning(), nullptr);
  HtFinalizeEngine();
  EXPECT_EQ(HtImageLoaderIfRunning(), nullptr);
}
