// Images fetched by URL for a document: THtImage (one decoded picture, maybe
// missing) and THtImages (the document's cache by URL, letter case ignored).
// The document's own image operations (GetImage, ResetImageCache,
// ImageFiletoBytes, ImageFiletoString) are defined in images.cpp.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/brush.h"
#include "graphics/geometry.h"

class THtDocument;

class THtImage {
 public:
  THtImage() = default;
  // Decoded at once when the data is not empty. AMaxPixels: see MaxPixels.
  explicit THtImage(const std::vector<uint8_t>& Bytes, int64_t AMaxPixels = 0);
  // Text form: two bytes of the encoded file per UTF-16 code unit, low byte first.
  explicit THtImage(const std::u16string& Text, int64_t AMaxPixels = 0);
  THtImage(const THtImage&) = delete;
  THtImage& operator=(const THtImage&) = delete;

  // A load has completed (with or without a picture). The background loader
  // sets it while the user-interface thread may be reading it.
  std::atomic<bool> fLoaded{false};
  // The decoded picture; null when missing. Read and replaced on the
  // user-interface thread only; a background load hands its picture over
  // through Deliver, and Picture takes it.
  std::unique_ptr<TBitmap> GI;
  // A picture whose header names more pixels than this is not decoded (0: no
  // limit); RefusedWidth/RefusedHeight then hold its size.
  int64_t MaxPixels = 0;
  int32_t RefusedWidth = 0;
  int32_t RefusedHeight = 0;
  bool Refused() const { return RefusedWidth > 0; }

  // Decodes Data into GI; data no decoder can read leaves GI null. Never throws
  // for bad data: a broken picture only means no picture. Sets fLoaded.
  void OnLoaded(const std::vector<uint8_t>& Data);
  void OnLoaded(const std::u16string& Data);
  // Loader thread: hands a decoded picture (or null) over, then sets fLoaded.
  void Deliver(std::unique_ptr<TBitmap> Picture);
  // The picture, after taking over one the loader delivered since.
  TBitmap* Picture();
  int32_t Width() {
    TBitmap* B = Picture();
    return B ? B->Width() : 0;
  }
  int32_t Height() {
    TBitmap* B = Picture();
    return B ? B->Height() : 0;
  }
  // A tiling bitmap brush over a copy of the picture (owned by the caller); null
  // without a picture. P is not used: the brush tiles from the filled bounds.
  std::unique_ptr<TBrush> GetBrush(const TPointF& P);
  // The picture in Data, or null when no decoder reads it. Any thread.
  static std::unique_ptr<TBitmap> Decode(const std::vector<uint8_t>& Data);

 private:
  std::mutex fHandOver;  // guards fDelivered
  std::unique_ptr<TBitmap> fDelivered;
  std::atomic<bool> fHasDelivery{false};
};

// Text form of encoded image bytes and back (an odd last byte is padded with 0).
std::u16string ImageBytestoString(const std::vector<uint8_t>& Bytes);
std::vector<uint8_t> ImageStringtoBytes(const std::u16string& Text);

class THtImages {
 public:
  // Doc: the owning document, unsubscribed from the image loader when the cache goes.
  explicit THtImages(THtDocument* ADoc) : fDoc(ADoc) {}
  // Stops the loader from filling any of this document's images, then frees every
  // image: cached ones, forgotten ones and uncached (data:) ones.
  ~THtImages();
  THtImages(const THtImages&) = delete;
  THtImages& operator=(const THtImages&) = delete;

  THtImage* FindImage(const std::u16string& Url) const;
  // Caches Image under Url (replacing nothing: callers look first) and returns it.
  THtImage* Add(const std::u16string& Url, std::unique_ptr<THtImage> Image);
  // Keeps an image that is not looked up by URL (data: URLs) alive with the document.
  THtImage* Keep(std::unique_ptr<THtImage> Image);
  // Forgets every URL; the images stay valid for the elements holding them.
  void Clear();
  int32_t Count() const { return static_cast<int32_t>(fItems.size()); }

 private:
  struct TLess {
    bool operator()(const std::u16string& A, const std::u16string& B) const;
  };
  THtDocument* fDoc;
  std::map<std::u16string, std::unique_ptr<THtImage>, TLess> fItems;
  std::vector<std::unique_ptr<THtImage>> fKept;  // forgotten or uncached, freed with the cache
};
