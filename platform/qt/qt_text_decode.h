// Decoding the bytes of a linked text in the encoding it declares.
#pragma once

#include <string>
#include <string_view>

// The text of a style sheet from its bytes, in the encoding CSS chooses: a
// byte order mark (UTF-8, UTF-16), else the name in an opening
// `@charset "name";`, else Fallback (the charset attribute of the link that
// names the sheet), else UTF-8. An encoding name the platform does not know
// is passed over for the next choice.
std::u16string DecodeStyleSheetBytes(std::string_view Bytes, std::u16string_view Fallback);

// The text of an HTML document from its bytes: a byte order mark, else the
// encoding that a <meta charset>, a <meta http-equiv content="...charset=">
// or an XML declaration names in the first 1024 bytes, else UTF-8. Charset,
// when given, receives the name declared (empty for UTF-8 by default).
std::u16string DecodeDocumentBytes(std::string_view Bytes, std::string* Charset = nullptr);
// The encoding the start of a document declares (lower case), or empty.
std::string DeclaredDocumentCharset(std::string_view Bytes);
