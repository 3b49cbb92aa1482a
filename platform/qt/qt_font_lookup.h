// Turns a CSS font-family list into the faces installed here.
#pragma once

#include <QStringList>
#include <string>

// The installed faces for a family list as CSS writes it ("SFMono-Regular,
// Consolas, monospace"), in order, without the names that resolve to nothing.
// Generic families (serif, sans-serif, monospace, cursive, fantasy, system-ui)
// and the classic PostScript name "Times-Roman" become the face fontconfig
// chooses for that kind. Empty when no name resolves.
QStringList ResolveFontFamilies(const std::u16string& List);
