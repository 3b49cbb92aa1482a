#include "platform/qt/qt_text_decode.h"

#include <QByteArray>
#include <QStringDecoder>
#include <cctype>
#include <optional>
#include <string>

#include "platform/qt/qt_convert.h"

namespace {

std::optional<std::u16string> DecodeAs(std::string_view Bytes, const QByteArray& Name) {
  if (Name.isEmpty()) return std::nullopt;
  QStringDecoder Decoder(Name.constData());
  if (!Decoder.isValid()) return std::nullopt;
  const QString Text = Decoder(QByteArrayView(Bytes.data(), static_cast<qsizetype>(Bytes.size())));
  return FromQString(Text);
}

// The name of an opening `@charset "name";`, exactly as CSS writes it: any
// other spelling is not a declaration of the encoding.
QByteArray CharsetRuleName(std::string_view Bytes) {
  constexpr std::string_view Head = "@charset \"";
  if (Bytes.substr(0, Head.size()) != Head) return {};
  const size_t End = Bytes.find("\";", Head.size());
  if (End == std::string_view::npos || End - Head.size() > 40) return {};
  return QByteArray(Bytes.data() + Head.size(), static_cast<qsizetype>(End - Head.size()));
}

// The value after Key (e.g. "charset=") in the lower-cased Head, up to a
// quote, blank, semicolon or tag end.
QByteArray ValueAfter(const std::string& Head, std::string_view Key, size_t From) {
  size_t i = Head.find(Key, From);
  if (i == std::string::npos) return {};
  i += Key.size();
  while (i < Head.size() && (Head[i] == '"' || Head[i] == '\'' || Head[i] == ' ')) ++i;
  size_t j = i;
  while (j < Head.size() &&
         std::string_view("\"' ;>/?\t\r\n").find(Head[j]) == std::string_view::npos)
    ++j;
  return QByteArray(Head.data() + i, static_cast<qsizetype>(j - i));
}

// The encoding the start of a document declares, or empty.
QByteArray DeclaredCharset(std::string_view Bytes) {
  std::string Head(Bytes.substr(0, 1024));
  for (char& c : Head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (Head.rfind("<?xml", 0) == 0) {
    const size_t End = Head.find("?>");
    const QByteArray Name = ValueAfter(Head.substr(0, End), "encoding=", 0);
    if (!Name.isEmpty()) return Name;
  }
  for (size_t Meta = Head.find("<meta"); Meta != std::string::npos;
       Meta = Head.find("<meta", Meta + 5)) {
    const size_t End = Head.find('>', Meta);
    const std::string Tag = Head.substr(Meta, End == std::string::npos ? End : End - Meta);
    const QByteArray Name = ValueAfter(Tag, "charset=", 0);
    if (!Name.isEmpty()) return Name;
  }
  return {};
}

}  // namespace

std::u16string DecodeDocumentBytes(std::string_view Bytes, std::string* Charset) {
  if (Charset) Charset->clear();
  QByteArray Name = DeclaredCharset(Bytes);
  // A document that names UTF-16 in ASCII bytes is not UTF-16.
  if (Name.startsWith("utf-16")) Name = "utf-8";
  const auto Byte = [&](size_t i) { return static_cast<unsigned char>(Bytes[i]); };
  const bool Bom = (Bytes.size() >= 3 && Byte(0) == 0xEF && Byte(1) == 0xBB && Byte(2) == 0xBF) ||
                   (Bytes.size() >= 2 &&
                    ((Byte(0) == 0xFF && Byte(1) == 0xFE) || (Byte(0) == 0xFE && Byte(1) == 0xFF)));
  if (!Bom && !Name.isEmpty())
    if (auto Text = DecodeAs(Bytes, Name)) {
      if (Charset) *Charset = Name.toStdString();
      return *Text;
    }
  // A byte order mark or no usable declaration: the style sheet rules (a
  // mark, else UTF-8) serve documents too.
  return DecodeStyleSheetBytes(Bytes, u"");
}

std::string DeclaredDocumentCharset(std::string_view Bytes) {
  return DeclaredCharset(Bytes).toStdString();
}

std::u16string DecodeStyleSheetBytes(std::string_view Bytes, std::u16string_view Fallback) {
  const auto Byte = [&](size_t i) { return static_cast<unsigned char>(Bytes[i]); };
  const bool Bom8 = Bytes.size() >= 3 && Byte(0) == 0xEF && Byte(1) == 0xBB && Byte(2) == 0xBF;
  const bool Bom16 = Bytes.size() >= 2 &&
                     ((Byte(0) == 0xFF && Byte(1) == 0xFE) || (Byte(0) == 0xFE && Byte(1) == 0xFF));
  if (Bom16) return *DecodeAs(Bytes, Byte(0) == 0xFF ? "UTF-16LE" : "UTF-16BE");
  if (Bom8) return *DecodeAs(Bytes.substr(3), "UTF-8");
  // A sheet that names UTF-16 in ASCII bytes is not UTF-16: it is read as UTF-8.
  QByteArray Name = CharsetRuleName(Bytes);
  if (Name.toLower().startsWith("utf-16")) Name = "UTF-8";
  if (auto Text = DecodeAs(Bytes, Name)) return *Text;
  if (auto Text = DecodeAs(Bytes, ToQString(std::u16string(Fallback)).trimmed().toLatin1()))
    return *Text;
  return *DecodeAs(Bytes, "UTF-8");
}
