// Style sheet bytes decoded in the encoding they declare.
#include "platform/qt/qt_text_decode.h"

#include <gtest/gtest.h>

#include <string>

// The rows fix an order of precedence: a byte order mark beats the @charset rule, a rule with a
// known name beats Fallback, and UTF-8 is left when none applies. The rule's own text stays in the
// decoded result.
TEST(StyleSheetDecoding, TheDeclaredEncodingWins) {
  // "平和" is 95 BD 98 61 in Shift_JIS; "é" is E9 in windows-1252 and C3 A9 in UTF-8.
  struct Case {
    const char* What;
    std::string Bytes;
    // The link's charset, empty when it gives none. Blanks around the name, as in the second row,
    // must not keep it from matching.
    std::u16string Fallback;
    std::u16string Expected;
  };
  // The first row pairs Shift_JIS with a windows-1252 fallback, under which the same four bytes
  // would give other characters, so a wrong winner shows.
  const Case Cases[] = {
      {"the @charset rule", "@charset \"Shift_JIS\";.\x95\xbd\x98\x61{}", u"windows-1252",
       u"@charset \"Shift_JIS\";.平和{}"},
      {"the link's charset without a rule", ".\xe9{}", u" windows-1252 ", u".é{}"},
      {"UTF-8 without either", ".\xc3\xa9{}", u"", u".é{}"},
      {"a byte order mark over the rule", "\xef\xbb\xbf@charset \"windows-1252\";.\xc3\xa9{}", u"",
       u"@charset \"windows-1252\";.é{}"},
      {"a rule naming UTF-16 in ASCII bytes is UTF-8", "@charset \"UTF-16\";.\xc3\xa9{}", u"",
       u"@charset \"UTF-16\";.é{}"},
      {"an unknown name passes to the link's", "@charset \"no-such\";.\xe9{}", u"windows-1252",
       u"@charset \"no-such\";.é{}"},
      {"a rule spelled otherwise is no declaration", "@CHARSET \"Shift_JIS\";.\xc3\xa9{}", u"",
       u"@CHARSET \"Shift_JIS\";.é{}"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(DecodeStyleSheetBytes(C.Bytes, C.Fallback), C.Expected) << C.What;
  // UTF-16 with its mark.
  const std::string Le("\xff\xfe.\0a\0{\0}\0", 10);
  // The length 10 keeps the zero bytes in Le: two for the mark, then four units of two bytes. The
  // mark itself is not in the result.
  EXPECT_EQ(DecodeStyleSheetBytes(Le, u""), u".a{}");
}

TEST(DocumentDecoding, TheDeclarationAtTheStartNamesTheEncoding) {
  struct Case {
    const char* What;
    std::string Bytes;
    std::u16string Expected;
    // Reported in lower case, and empty when the mark wins or the name is unknown.
    std::string Charset;
  };
  const Case Cases[] = {
      {"meta charset", "<meta charset=\"windows-1252\"><p>\xe9",
       u"<meta charset=\"windows-1252\"><p>é", "windows-1252"},
      {"http-equiv",
       "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=Shift_JIS\">\x95\xbd",
       u"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=Shift_JIS\">平",
       "shift_jis"},
      {"XML declaration", "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><p>\xe9",
       u"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><p>é", "iso-8859-1"},
      {"none: UTF-8", "<p>\xc3\xa9", u"<p>é", ""},
      {"a byte order mark wins", "\xef\xbb\xbf<meta charset=windows-1252><p>\xc3\xa9",
       u"<meta charset=windows-1252><p>é", ""},
      {"an unknown name: UTF-8", "<meta charset=no-such><p>\xc3\xa9", u"<meta charset=no-such><p>é",
       ""},
  };
  for (const Case& C : Cases) {
    // Starts non-empty so that rows expecting "" prove the call clears it.
    std::string Charset = "x";
    EXPECT_EQ(DecodeDocumentBytes(C.Bytes, &Charset), C.Expected) << C.What;
    EXPECT_EQ(Charset, C.Charset) << C.What;
  }
  EXPECT_EQ(DeclaredDocumentCharset("<html><head><meta charset='big5'>"), "big5");
}
