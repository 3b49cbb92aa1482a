// Input and output helpers shared by the `lumenweave` commands.
#pragma once

#include <string>
#include <string_view>

// Decodes the bytes of a markup file: UTF-8 (a BOM is dropped), or UTF-16 when
// the text starts with a UTF-16 byte-order mark. Malformed sequences become
// U+FFFD.
std::u16string DecodeInputBytes(std::string_view Bytes);

// Reads Path ("-" for standard input) and decodes it. On failure returns false
// with Error set to one line such as "cannot read 'x.html': No such file or
// directory".
bool ReadInputText(const std::string& Path, std::u16string& Text, std::string& Error);

// Writes Text as UTF-8 to standard output; false when the output cannot be written.
bool WriteOutputText(std::u16string_view Text);
