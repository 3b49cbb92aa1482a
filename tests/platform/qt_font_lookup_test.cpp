// CSS family lists resolved to installed faces through the font system.
#include "platform/qt/qt_font_lookup.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include "graphics/font_style.h"
#include "platform/qt/qt_convert.h"
#include "qt_test_env.h"

namespace {

// The face a TFont of family list Family really gets.
QFontInfo FaceOf(const std::u16string& Family) {
  TFont F;
  F.Family = Family;
  F.Size = 16;
  return QFontInfo(ToQFont(F));
}

// Narrow and wide letters advance alike: a monospaced face, whatever its
// font file declares about its pitch (Noto Sans Mono, for one, declares none
// that Qt reads).
bool Monospaced(const std::u16string& Family) {
  TFont F;
  F.Family = Family;
  F.Size = 16;
  const QFontMetricsF M(ToQFont(F));
  return M.horizontalAdvance(QStringLiteral("iiii")) == M.horizontalAdvance(QStringLiteral("WWWW"));
}

bool IsSerifFace(const QString& Family) {
  return Family.contains(QStringLiteral("Serif")) && !Family.contains(QStringLiteral("Sans"));
}

}  // namespace

TEST(QtFontLookup, GenericFamiliesAndTheDefaultFaceAreRealFacesOfTheirKind) {
  EXPECT_TRUE(Monospaced(u"monospace")) << FaceOf(u"monospace").family().toStdString();
  EXPECT_TRUE(Monospaced(u"Courier New"));
  EXPECT_FALSE(Monospaced(u"sans-serif"));
  // The document default prints in a serif face, as browsers do.
  EXPECT_TRUE(IsSerifFace(FaceOf(u"Times-Roman").family()))
      << FaceOf(u"Times-Roman").family().toStdString();
  EXPECT_TRUE(IsSerifFace(FaceOf(u"serif").family()));
  for (const char16_t* g : {u"cursive", u"fantasy", u"system-ui"})
    EXPECT_FALSE(ResolveFontFamilies(g).isEmpty()) << "every generic resolves to something";
}

TEST(QtFontLookup, AListFallsBackToTheFirstFamilyThatExists) {
  // Neither of the first two is installed here: the generic at the end decides.
  const QStringList Faces = ResolveFontFamilies(u"SFMono-Regular , Consolas , monospace");
  ASSERT_FALSE(Faces.isEmpty());
  EXPECT_FALSE(QFontDatabase::hasFamily(QStringLiteral("SFMono-Regular")));
  EXPECT_TRUE(Monospaced(u"SFMono-Regular , Consolas , monospace"));
  // Quotes and blanks around names do not matter; unknown names drop out.
  EXPECT_EQ(ResolveFontFamilies(u"'No Such Face', \"serif\""), ResolveFontFamilies(u"serif"));
  EXPECT_TRUE(ResolveFontFamilies(u"No Such Face, Another Missing").isEmpty());
  // A single unknown name keeps the old behaviour: the font system's default.
  EXPECT_FALSE(FaceOf(u"No Such Face").family().isEmpty());
}
