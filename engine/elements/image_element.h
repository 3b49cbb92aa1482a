// TImageElement ("img"): a replaced element sized by its picture. The picture
// comes from the document's image cache (THtDocument::GetImage), either during
// layout or, when the document loads images lazily, the first time the image is
// painted inside the visible clip. Its content box follows the natural size, the
// style's width and height and their limits; the element is always fixed-size
// for block and inline-block layout.
#pragma once

#include <cstdint>
#include <string>

#include "engine/dom/element.h"

class THtImage;

// Asks E's document for Url on behalf of an element that shows a picture: a
// found image is stored in HI and the document is laid out again; a miss
// clears Url so that it is not asked for again. Nothing happens without Url
// or document.
void LoadElementImage(TElement* E, std::u16string& Url, THtImage*& HI);
// Asks E's document for Url: true with HI set and the document laid out again
// when it gives a picture.
bool FetchElementImage(TElement* E, const std::u16string& Url, THtImage*& HI);
// "src" and "xlink:href" (percent-decoded) of such an element set Url; a
// changed Url drops the picture held and lays the document out again.
void ImageUrlAttribute(TElement* E, const std::u16string& param, const std::u16string& Value,
                       std::u16string& Url, THtImage*& HI);

class TImageElement : public TElement {
 public:
  std::u16string Url;      // the image address
  THtImage* HI = nullptr;  // from the document's image cache; not owned
  // A data: URL in "src" is not copied into Url: it may be hundreds of
  // megabytes, and the attribute holds it already. Set while the picture is
  // still to be asked for from the attribute.
  bool fUrlInSrc = false;

  // Loads the picture unless it is held or loaded lazily, then sizes the content.
  void CalcInnerElements() override;
  // In its own layer: the picture into the content box.
  void DrawInnerElements(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) override;
  // Always true. A set width (or height) follows the generic rule; otherwise the
  // content size plus paddings, borders and margins.
  bool FixedWidth(int32_t& W) override;
  bool FixedHeight(int32_t& h) override;
  // On a paged surface the box is fitted to the picture and never split.
  void DrawBlock(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) override;
  // "src" and "xlink:href" (percent-decoded) set Url; then the generic handling.
  void ParseAttribute(const std::u16string& param, const std::u16string& Value) override;
  // The generic style; a replaced box set inline is still one atomic box on
  // its line, as an inline-block is.
  bool CalcStyle(THtStyleSheet* Styles) override;

  // Draws the whole picture at R's top-left (R in the element's container
  // coordinates) with the content size and the style's opacity. Lazily loaded
  // images are fetched here when the destination lies in the surface clip.
  virtual void DrawImage(TCanvas* Canvas, const TRect& R);

  // Asks the document for Url: a found image is kept in HI and the document is
  // laid out again; a miss clears Url so that it is not asked for again.
  void LoadImage();
  // ContentWidth / ContentHeight from the natural size, Zoom, Width, Height,
  // MaxHeight and MaxWidth (0 x 0 without a picture and without set sizes).
  void CalcImageSize();

 protected:
  // The size the content has when the style sets none, before zoom; Ratio
  // tells whether one given side scales the other. A picture's is its bitmap's
  // (none before it is loaded).
  virtual bool NaturalSize(int32_t& W, int32_t& H, bool& Ratio);
};

// TInlineFrameElement ("iframe"): a replaced box for another document, which
// the engine does not load. It is an empty frame with the default size
// browsers give one, 300 x 150 without a ratio, and shows none of its
// children (those are the fallback for hosts without frames).
class TInlineFrameElement : public TImageElement {
 public:
  // Its "src" names a document, not a picture: the generic handling only.
  void ParseAttribute(const std::u16string& param, const std::u16string& Value) override;

 protected:
  bool NaturalSize(int32_t& W, int32_t& H, bool& Ratio) override;
};
