// THtStrings: a list of text lines that reports every change, the form in which
// the panel holds its HTML and extra CSS. Hosts edit it line by line or as one
// text; the owner rebuilds whatever depends on it in OnChange.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class THtStrings {
 public:
  THtStrings() = default;
  THtStrings(const THtStrings&) = delete;
  THtStrings& operator=(const THtStrings&) = delete;

  // Called after every change (once per outermost BeginUpdate/EndUpdate pair).
  std::function<void()> OnChange;

  int Count() const { return static_cast<int>(fLines.size()); }
  const QString& operator[](int Index) const { return fLines.at(Index); }
  const QStringList& Lines() const { return fLines; }

  // Replaces every line by Value's lines.
  void Assign(const QStringList& Value);
  void Assign(const THtStrings& Value) { Assign(Value.fLines); }
  void Add(const QString& Line);
  void Clear();

  // The lines, each followed by a line feed.
  QString Text() const;
  // Splits Value at CR LF, LF or CR; a final line break adds no empty line.
  void SetText(const QString& Value);

  // Changes between the two are reported once, at the outermost EndUpdate.
  void BeginUpdate() { ++fUpdateCount; }
  void EndUpdate();

 private:
  void Changed();

  QStringList fLines;
  int fUpdateCount = 0;
  bool fPending = false;
};
