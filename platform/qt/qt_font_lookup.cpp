#include "platform/qt/qt_font_lookup.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <mutex>

#include "platform/qt/qt_convert.h"

namespace {

bool IsGenericFamily(const QString& Lower) {
  static const QStringList Generic = {QStringLiteral("serif"),     QStringLiteral("sans-serif"),
                                      QStringLiteral("monospace"), QStringLiteral("cursive"),
                                      QStringLiteral("fantasy"),   QStringLiteral("system-ui")};
  return Generic.contains(Lower);
}

// The face Qt settles on for a name it has no face of: what an unknown name
// falls to, so that it can be told apart from a real match.
QString FallbackFace() {
  static const QString Face =
      QFontInfo(QFont(QStringLiteral("lumenweave-no-such-family"))).family();
  return Face;
}

// One family name to an installed face, or empty. fontconfig's aliases count
// ("Arial" to Liberation Sans, "Courier New" to Liberation Mono).
QString ResolveOne(const QString& Name) {
  QString Lower = Name.toLower();
  if (Lower == QStringLiteral("times-roman") || Lower == QStringLiteral("times"))
    Lower = QStringLiteral("serif");
  if (IsGenericFamily(Lower)) return QFontInfo(QFont(Lower)).family();
  if (QFontDatabase::hasFamily(Name)) return Name;
  const QString Face = QFontInfo(QFont(Name)).family();
  return Face == FallbackFace() ? QString() : Face;
}

QString Unquoted(QString s) {
  s = s.trimmed();
  if (s.size() >= 2 && (s.front() == u'"' || s.front() == u'\'') && s.back() == s.front())
    s = s.mid(1, s.size() - 2).trimmed();
  return s;
}

}  // namespace

QStringList ResolveFontFamilies(const std::u16string& List) {
  // Asking the font system is slow; each name is asked once per process.
  static std::mutex Lock;
  static QHash<QString, QString> Known;
  QStringList Faces;
  for (const QString& Part : ToQString(List).split(u',')) {
    const QString Name = Unquoted(Part);
    if (Name.isEmpty()) continue;
    QString Face;
    {
      std::lock_guard<std::mutex> Guard(Lock);
      auto it = Known.find(Name);
      if (it == Known.end()) it = Known.insert(Name, ResolveOne(Name));
      Face = *it;
    }
    if (!Face.isEmpty() && !Faces.contains(Face)) Faces << Face;
  }
  return Faces;
}
