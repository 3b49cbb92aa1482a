/*
 * Moves text between the outside world and the engine's UTF-16: whole inputs are read as raw bytes
 * and decoded in one go, and output is encoded to UTF-8 and flushed. Failed reads come back as a
 * ready message, while a failed write only returns false and leaves the reason in errno.
 */
#include "tools/tool_io.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/qt/qt_text_decode.h"
#include "utils/str_utils.h"

std::u16string DecodeInputBytes(std::string_view Bytes) {
  // Plain char may be signed, and 0xFF would then compare as -1; the cast makes the byte tests and
  // shifts work on 0 to 255.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(Bytes[i]); };
  if (Bytes.size() >= 2 &&
      ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
    const bool little = byte(0) == 0xFF;
    std::u16string text;
    text.reserve(Bytes.size() / 2);
    // Starts behind the mark and stops before an unpaired last byte. FF FE 41 00 42 gives 0x0041,
    // "A", and the leftover 42 becomes U+FFFD below.
    for (size_t i = 2; i + 1 < Bytes.size(); i += 2)
      text +=
          static_cast<char16_t>(little ? byte(i) | byte(i + 1) << 8 : byte(i) << 8 | byte(i + 1));
    if (Bytes.size() % 2) text += u'\uFFFD';  // a dangling byte
    return text;
  }
  if (Bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF)
    Bytes.remove_prefix(3);
  return Utf8ToUtf16(Bytes);
}

bool ReadInputText(const std::string& Path, std::u16string& Text, std::string& Error) {
  const bool useStdin = Path == "-";
  const std::string shown = useStdin ? "standard input" : "'" + Path + "'";
  std::FILE* f = useStdin ? stdin : std::fopen(Path.c_str(), "rb");
  if (!f) {
    Error = "cannot read " + shown + ": " + std::strerror(errno);
    return false;
  }
  std::string bytes;
  // A file's size is known: one buffer of that size instead of doubling growth,
  // which would hold up to twice a huge input for a moment.
  std::error_code sizeError;
  // Only regular files have a meaningful size; pipes and devices skip this. The size is just a
  // hint, since the loop below reads until the end of the data.
  if (!useStdin && std::filesystem::is_regular_file(Path, sizeError)) {
    const std::uintmax_t size = std::filesystem::file_size(Path, sizeError);
    if (!sizeError && size < bytes.max_size()) bytes.reserve(static_cast<size_t>(size));
  }
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  const bool failed = std::ferror(f);
  // Saved before fclose, which may change errno.
  const int error = errno;
  if (!useStdin) std::fclose(f);
  if (failed) {
    Error = "cannot read " + shown + ": " + std::strerror(error);
    return false;
  }
  Text = DecodeDocumentBytes(bytes);
  return true;
}

bool WriteOutputText(std::u16string_view Text) {
  const std::string bytes = Utf16ToUtf8(Text);
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) return false;
  // fwrite may only have filled the stdio buffer; the flush brings out errors such as a full disk
  // while the command can still report them.
  return std::fflush(stdout) == 0;
}
