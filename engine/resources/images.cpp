#include "engine/resources/images.h"

#include <algorithm>
#include <utility>

#include "engine/dom/document.h"
#include "engine/resources/image_loader.h"
#include "graphics/graphics_platform.h"
#include "utils/str_utils.h"

// ---- THtImage ----

THtImage::THtImage(const std::vector<uint8_t>& Bytes, int64_t AMaxPixels) : MaxPixels(AMaxPixels) {
  if (!Bytes.empty()) OnLoaded(Bytes);
}

THtImage::THtImage(const std::u16string& Text, int64_t AMaxPixels) : MaxPixels(AMaxPixels) {
  if (!Text.empty()) OnLoaded(Text);
}

std::unique_ptr<TBitmap> THtImage::Decode(const std::vector<uint8_t>& Data) {
  if (Data.empty()) return nullptr;
  std::unique_ptr<TBitmap> B = GraphicsPlatform().CreateBitmap(0, 0);
  // Unreadable data leaves the image empty rather than escaping out of layout
  // or painting: the page then looks as without the picture.
  if (B && B->LoadFromStream(Data) && !B->IsEmpty()) return B;
  return nullptr;
}

void THtImage::OnLoaded(const std::vector<uint8_t>& Data) {
  int32_t W = 0, H = 0;
  std::unique_ptr<TBitmap> Probe = MaxPixels > 0 && !Data.empty()
                                       ? GraphicsPlatform().CreateBitmap(0, 0)
                                       : nullptr;
  if (Probe && Probe->ReadSize(Data, W, H) && static_cast<int64_t>(W) * H > MaxPixels) {
    // Refused from its header: the huge picture's pixels never exist.
    RefusedWidth = std::max(W, 1);
    RefusedHeight = H;
  } else if (std::unique_ptr<TBitmap> B = Decode(Data)) {
    GI = std::move(B);
  }
  fLoaded = true;
}

void THtImage::OnLoaded(const std::u16string& Data) {
  OnLoaded(ImageStringtoBytes(Data));
}

void THtImage::Deliver(std::unique_ptr<TBitmap> Picture) {
  if (Picture) {
    std::lock_guard<std::mutex> L(fHandOver);
    fDelivered = std::move(Picture);
    fHasDelivery = true;
  }
  fLoaded = true;
}

TBitmap* THtImage::Picture() {
  if (fHasDelivery) {
    std::lock_guard<std::mutex> L(fHandOver);
    GI = std::move(fDelivered);
    fHasDelivery = false;
  }
  return GI.get();
}

std::unique_ptr<TBrush> THtImage::GetBrush(const TPointF&) {
  TBitmap* B = Picture();
  if (!B) return nullptr;
  std::shared_ptr<TBitmap> Copy(B->Clone());
  return std::make_unique<TBrush>(TBrush::CreateBitmapBrush(std::move(Copy)));
}

std::u16string ImageBytestoString(const std::vector<uint8_t>& Bytes) {
  std::u16string S((Bytes.size() + 1) / 2, u'\0');
  for (size_t i = 0; i < Bytes.size(); ++i)
    S[i / 2] = static_cast<char16_t>(S[i / 2] | (Bytes[i] << ((i % 2) * 8)));
  return S;
}

std::vector<uint8_t> ImageStringtoBytes(const std::u16string& Text) {
  std::vector<uint8_t> B;
  B.reserve(Text.size() * 2);
  for (char16_t c : Text) {
    B.push_back(static_cast<uint8_t>(c & 0xFF));
    B.push_back(static_cast<uint8_t>(c >> 8));
  }
  return B;
}

// ---- THtImages ----

bool THtImages::TLess::operator()(const std::u16string& A, const std::u16string& B) const {
  return CompareTextAscii(A, B) < 0;
}

THtImages::~THtImages() {
  // Queued loads point at images freed below: the loader must drop them first.
  if (THtImageLoader* L = HtImageLoaderIfRunning()) L->Unsubscribe(fDoc);
}

THtImage* THtImages::FindImage(const std::u16string& Url) const {
  auto It = fItems.find(Url);
  return It == fItems.end() ? nullptr : It->second.get();
}

THtImage* THtImages::Add(const std::u16string& Url, std::unique_ptr<THtImage> Image) {
  THtImage* P = Image.get();
  auto [It, Inserted] = fItems.try_emplace(Url, std::move(Image));
  if (!Inserted) {
    // Already cached: keep the new one alive too, since the caller hands it out.
    fKept.push_back(std::move(Image));
  }
  return P;
}

THtImage* THtImages::Keep(std::unique_ptr<THtImage> Image) {
  fKept.push_back(std::move(Image));
  return fKept.back().get();
}

void THtImages::Clear() {
  // Elements keep pointing at these images, so they live on with the cache.
  for (auto& [Url, Image] : fItems) fKept.push_back(std::move(Image));
  fItems.clear();
}

// ---- The document's image operations ----

namespace {

// A picture refused for its size is reported once, when it is first made.
THtImage* CheckImageSize(THtDocument* Doc, THtImage* Image) {
  if (Image && Image->Refused())
    Doc->Limits.ImageFits(Doc, Image->RefusedWidth, Image->RefusedHeight);
  return Image;
}

}  // namespace

THtImage* THtDocument::GetImage(const std::u16string& Url, TElement* Element) {
  if (!ImageCache) ImageCache = HtMakeOwned<THtImages>(this);
  const int64_t maxPixels = Limits.Values.MaxImagePixels;
  // Inline data: decoded each time and not looked up by URL.
  if (Url.starts_with(u"data:")) {
    // Too long a URL gives an image without picture: the page lays out as
    // without it.
    if (!Limits.DataUrlFits(this, static_cast<int64_t>(Url.size()))) {
      auto Empty = std::make_unique<THtImage>();
      Empty->fLoaded = true;
      return ImageCache->Keep(std::move(Empty));
    }
    const size_t Comma = Url.find(u',');
    const std::u16string_view Payload = Comma == std::u16string::npos
                                            ? std::u16string_view()
                                            : std::u16string_view(Url).substr(Comma + 1);
    return CheckImageSize(this, ImageCache->Keep(std::make_unique<THtImage>(
                                    Base64DecodetoBytes(Payload), maxPixels)));
  }
  if (THtImage* Found = ImageCache->FindImage(Url)) return Found;
  if (BackgroundImageLoading) {
    // The loader thread decodes without the pixel limit for now.
    THtImage* Added = ImageCache->Add(Url, std::make_unique<THtImage>());
    HtImageLoader()->LoadImage(Url, this, Added);
    return Added;
  }
  if (fOnGetImage) {
    std::vector<uint8_t> Bytes = fOnGetImage(this, Url, Element);
    if (!Bytes.empty())
      return CheckImageSize(this, ImageCache->Add(Url, std::make_unique<THtImage>(Bytes, maxPixels)));
  }
  const std::u16string Text = GetURL(Url, Element);
  if (!Text.empty())
    return CheckImageSize(this, ImageCache->Add(Url, std::make_unique<THtImage>(Text, maxPixels)));
  return nullptr;
}

void THtDocument::ResetImageCache() {
  if (ImageCache) ImageCache->Clear();
}

std::vector<uint8_t> THtDocument::ImageFiletoBytes(const std::u16string& FileName) {
  std::vector<uint8_t> Bytes;
  if (Trim(FileName).empty()) return Bytes;
  try {
    std::unique_ptr<TBitmap> B = GraphicsPlatform().CreateBitmap(0, 0);
    if (!B || !B->LoadFromFile(FileName) || !B->SaveToStream(Bytes)) Bytes.clear();
  } catch (...) {
    Bytes.clear();
  }
  return Bytes;
}

std::u16string THtDocument::ImageFiletoString(const std::u16string& FileName) {
  return ImageBytestoString(ImageFiletoBytes(FileName));
}
