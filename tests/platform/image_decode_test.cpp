// Images decoded by the Qt platform: data: URLs, files re-encoded for image
// callbacks, unreadable files, background loading filling the picture, and a
// repeated background image painted from the document's cache.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "engine/dom/document.h"
#include "engine/dom/ht_global.h"
#include "engine/resources/image_loader.h"
#include "engine/resources/images.h"
#include "graphics/bitmap.h"
#include "platform/qt/qt_platform.h"
#include "qt_test_env.h"

namespace {

std::u16string DataFile(const char* Name) {
  return (std::filesystem::path(LW_TEST_DATA_DIR) / "images" / Name).u16string();
}

// A 3 x 2 opaque red PNG.
const char16_t* kRedPng =
    u"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAMAAAACCAYAAACddGYaAAAAEUlEQVR4nGP4z8DwH4Y"
    u"ZkDkAm34L9XKwuTwAAAAASUVORK5CYII=";

uint32_t Pixel(TBitmap& B, int x, int y) {
  TBitmapData D;
  if (!B.Map(maRead, D)) return 0;
  const uint32_t c = D.GetPixel(x, y);
  B.Unmap(D);
  return c;
}

}  // namespace

TEST(ImageDecode, DataUrlPngDecodesToItsSize) {
  THtDocument Doc;
  THtImage* I = Doc.GetImage(kRedPng, nullptr);
  ASSERT_NE(I, nullptr);
  // The loader hands the picture over; the first ask on this thread takes it.
  ASSERT_NE(I->Picture(), nullptr);
  EXPECT_EQ(I->Width(), 3);
  EXPECT_EQ(I->Height(), 2);
  EXPECT_EQ(Pixel(*I->GI, 2, 1), 0xFFFF0000u);
  auto Brush = I->GetBrush(TPointF());
  ASSERT_NE(Brush, nullptr);
  EXPECT_EQ(Brush->Kind, bkBitmap);
  EXPECT_NE(Brush->Bitmap.get(), I->GI.get()) << "the brush holds its own copy";
}

TEST(ImageDecode, FileBytesAndTextFormReachTheImage) {
  const std::vector<uint8_t> Bytes = THtDocument::ImageFiletoBytes(DataFile("red_3x2.png"));
  ASSERT_FALSE(Bytes.empty());
  THtImage FromBytes(Bytes);
  EXPECT_EQ(FromBytes.Width(), 3);

  // Through the URL callback, packed two bytes per character.
  THtDocument Doc;
  int Calls = 0;
  Doc.fOnGetUrl = [&](THtDocument*, const std::u16string&, TElement*) {
    ++Calls;
    return THtDocument::ImageFiletoString(DataFile("red_3x2.png"));
  };
  THtImage* I = Doc.GetImage(u"red.png", nullptr);
  ASSERT_NE(I, nullptr);
  EXPECT_EQ(I->Height(), 2);
  EXPECT_EQ(Doc.GetImage(u"RED.PNG", nullptr), I);
  EXPECT_EQ(Calls, 1) << "decoded once";
}

TEST(ImageDecode, MissingAndCorruptFilesGiveNoPictureAndNoException) {
  EXPECT_TRUE(THtDocument::ImageFiletoBytes(DataFile("no_such.png")).empty());
  EXPECT_TRUE(THtDocument::ImageFiletoBytes(DataFile("corrupt.png")).empty());
  THtDocument Doc;
  Doc.fOnGetImage = [](THtDocument*, const std::u16string& Url, TElement*) {
    std::vector<uint8_t> B;
    if (Url == u"corrupt.png") B = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 'x', 'y'};
    return B;
  };
  Doc.fOnGetUrl = nullptr;
  EXPECT_EQ(Doc.GetImage(u"missing.png", nullptr), nullptr);
  THtImage* I = nullptr;
  EXPECT_NO_THROW(I = Doc.GetImage(u"corrupt.png", nullptr));
  ASSERT_NE(I, nullptr);
  EXPECT_EQ(I->GI, nullptr);
  // A page that names it lays out and paints as without it.
  Doc.Parse(u"<div id=a style='width:40px;height:30px;background:url(corrupt.png)'></div>");
  EXPECT_NO_THROW(Doc.CalcSize(100));
  QImage Img = WhiteImage(100, 60);
  auto C = CreateCanvasOnImage(Img);
  EXPECT_NO_THROW(Doc.Draw(C.get(), TRect{0, 0, 100, 60}));
  C->EndScene();
  EXPECT_TRUE(PaintedBounds(Img).isEmpty());
}

TEST(ImageDecode, BackgroundLoaderFillsThePicture) {
  HtGlobal().fOnGetUrl = [](THtDocument*, const std::u16string&, TElement*) {
    return THtDocument::ImageFiletoString(DataFile("red_3x2.png"));
  };
  THtDocument Doc;
  Doc.BackgroundImageLoading = true;
  THtImage* I = Doc.GetImage(u"red.png", nullptr);
  ASSERT_NE(I, nullptr);
  HtImageLoader()->WaitIdle();
  HtGlobal().fOnGetUrl = nullptr;
  // The loader hands the picture over; the first ask on this thread takes it.
  ASSERT_NE(I->Picture(), nullptr);
  EXPECT_EQ(I->Width(), 3);
}

TEST(ImageDecode, RepeatedBackgroundImagePaintsFromOneDecode) {
  THtDocument Doc;
  int Calls = 0;
  Doc.fOnGetImage = [&](THtDocument*, const std::u16string&, TElement*) {
    ++Calls;
    return THtDocument::ImageFiletoBytes(DataFile("tile_8.png"));
  };
  Doc.Parse(
      u"<div style='margin:0;width:32px;height:16px;background:url(tile.png)'></div>"
      u"<div style='margin:0;width:32px;height:16px;background:url(TILE.png) repeat-x'></div>");
  Doc.CalcSize(100);
  QImage Img = WhiteImage(100, 60);
  auto C = CreateCanvasOnImage(Img);
  Doc.Draw(C.get(), TRect{0, 0, 100, 60});
  Doc.Draw(C.get(), TRect{0, 0, 100, 60});
  C->EndScene();
  EXPECT_EQ(Calls, 1);
  // Tiles of 8: red in the top-left 4 x 4 of each, blue elsewhere.
  const QImage I = Img.convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(I.pixel(1, 1), 0xFFFF0000u);
  EXPECT_EQ(I.pixel(6, 1), 0xFF0000FFu);
  EXPECT_EQ(I.pixel(25, 9), 0xFFFF0000u) << "tiled across and down";
  EXPECT_EQ(I.pixel(33, 1), 0xFFFFFFFFu) << "nothing outside the box";
}

TEST(ImageDecode, PictureOverThePixelLimitIsNotDecodedAndReported) {
  // The red PNG is 3 x 2: a limit of 5 pixels refuses it, 6 lets it through.
  for (const int64_t limit : {int64_t{5}, int64_t{6}}) {
    THtDocument Doc;
    std::vector<std::u16string> Warnings;
    Doc.Limits.Values.MaxImagePixels = limit;
    Doc.Limits.fOnWarning = [&](THtDocument*, const std::u16string& M) { Warnings.push_back(M); };
    THtImage* I = Doc.GetImage(kRedPng, nullptr);
    ASSERT_NE(I, nullptr);
    EXPECT_TRUE(I->fLoaded);
    if (limit == 5) {
      EXPECT_EQ(I->GI, nullptr);
      ASSERT_EQ(Warnings.size(), 1u);
      EXPECT_EQ(Warnings[0], u"image not decoded: 3x2 pixels exceed the limit of 5");
    } else {
      EXPECT_EQ(I->Width(), 3);
      EXPECT_TRUE(Warnings.empty());
    }
  }
}
