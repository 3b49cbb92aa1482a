/*
 * Every edit changes the line list and then goes through Changed, which calls OnChange at once or,
 * while an update is open, sets a flag that the outermost EndUpdate acts on.
 */
#include "control/ht_strings.h"

#include <QRegularExpression>

void THtStrings::Assign(const QStringList& Value) {
  fLines = Value;
  Changed();
}

void THtStrings::Add(const QString& Line) {
  fLines.append(Line);
  Changed();
}

void THtStrings::Clear() {
  fLines.clear();
  Changed();
}

QString THtStrings::Text() const {
  QString text;
  for (const QString& line : fLines) {
    text += line;
    text += u'\n';
  }
  return text;
}

void THtStrings::SetText(const QString& Value) {
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
  QStringList lines = Value.split(lineBreak);
  // "a\nb\n" splits into "a", "b" and ""; the last is dropped. An empty Value likewise leaves no
  // lines.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  Assign(lines);
}

void THtStrings::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate does nothing.
  if (fUpdateCount > 0 && --fUpdateCount == 0 && fPending) Changed();
}

void THtStrings::Changed() {
  if (fUpdateCount > 0) {
    fPending = true;
    return;
  }
  fPending = false;
  if (OnChange) OnChange();
}
