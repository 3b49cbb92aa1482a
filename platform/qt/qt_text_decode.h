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
