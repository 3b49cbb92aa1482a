#include "platform/qt/qt_text_decode.h"

#include <QByteArray>
#include <QStringDecoder>
#include <optional>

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

}  // namespace

std::u16string DecodeStyleSheetBytes(std::string_view Bytes, std::u16string_view Fallback) {
  const auto Byte = [&](size_t i) { return static_cast<unsigned char>(Bytes[i]); };
  const bool Bom8 = Bytes.size() >= 3 && Byte(0) == 0xEF && Byte(1) == 0xBB && Byte(2) == 0xBF;
  const bool Bom16 = Bytes.size() >= 2 && ((Byte(0) == 0xFF && Byte(1) == 0xFE) ||
                                           (Byte(0) == 0xFE && Byte(1) == 0xFF));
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
