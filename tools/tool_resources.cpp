/*
 * Turns the URLs found in a document into bytes or text. The constructor fixes a canonical base
 * folder, and Load decides whether a URL is inline data, a permitted file or refused; the text,
 * style sheet and image loaders all go through it and differ in what they do with the bytes. Style
 * sheets are also rewritten so that their relative URLs start from the base folder. LoadImage
 * records its failures in a set that LoadText consults, so both must be given the same URL string.
 */
#include "tools/tool_resources.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/qt/qt_text_decode.h"
#include "tools/tool_io.h"
#include "utils/str_utils.h"

namespace fs = std::filesystem;

namespace {

void Warn(const std::u16string& Url, const std::string& Why) {
  std::fprintf(stderr, "lumenweave: warning: %s '%s'\n", Why.c_str(), Utf16ToUtf8(Url).c_str());
}

// "scheme:" at the start of Url (RFC 3986 letters), or false.
bool HasScheme(const std::u16string& Url) {
  const size_t colon = Url.find(u':');
  if (colon == std::u16string::npos || colon == 0) return false;
  for (size_t i = 0; i < colon; ++i) {
    const char16_t c = Url[i];
    const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    // Digits, "+", "-" and "." count only after a first letter. In "img/a:b.png" the slash comes
    // before the colon, so that URL has no scheme.
    if (!letter && (i == 0 || !((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.')))
      return false;
  }
  return true;
}

// The payload of a data: URL: Base64 when the header says so, else
// percent-encoded text.
std::string DataUrlBytes(const std::u16string& Url) {
  const size_t comma = Url.find(u',');
  if (comma == std::u16string::npos) return std::string();
  // Only the header is lowercased, because letter case carries data in Base64.
  // "data:text/css;BASE64,QQ==" therefore takes the Base64 branch and yields the single byte "A".
  const std::u16string header = AsciiLower(Url.substr(0, comma));
  const std::u16string payload = Url.substr(comma + 1);
  if (header.ends_with(u";base64")) {
    const std::vector<uint8_t> bytes = Base64DecodetoBytes(payload);
    return std::string(bytes.begin(), bytes.end());
  }
  return Utf16ToUtf8(HTTPDecode(payload));
}

// Path lies in Folder (both canonical), compared component by component.
bool Inside(const fs::path& Path, const fs::path& Folder) {
  auto p = Path.begin();
  for (auto f = Folder.begin(); f != Folder.end(); ++f, ++p) {
    if (f->empty()) continue;  // a trailing separator
    if (p == Path.end() || *p != *f) return false;
  }
  return true;
}

}  // namespace

namespace {

bool RelativeUrl(const std::u16string& Url) {
  // The leading slash test also covers "//host/x", which names a host and not a file beside the
  // sheet.
  return !Url.empty() && Url[0] != u'/' && Url[0] != u'#' && Url[0] != u'\\' && !HasScheme(Url);
}

// Reads a URL at Css[i] (quoted or bare, up to Stop) and appends it, rebased.
size_t CopyUrl(const std::u16string& Css, size_t i, std::u16string_view Stops,
               const std::u16string& Folder, std::u16string& Out) {
  while (i < Css.size() && (Css[i] == u' ' || Css[i] == u'\t' || Css[i] == u'\n')) Out += Css[i++];
  char16_t quote = 0;
  if (i < Css.size() && (Css[i] == u'"' || Css[i] == u'\'')) quote = Css[i], Out += Css[i++];
  const size_t start = i;
  // Inside quotes only the matching quote ends the URL, so it may contain blanks or ")". The end
  // mark is not consumed: the returned index points at it, and the caller's loop copies it as
  // ordinary text. An unclosed URL runs to the end of the sheet.
  while (i < Css.size() &&
         (quote ? Css[i] != quote : Stops.find(Css[i]) == std::u16string_view::npos))
    ++i;
  const std::u16string url = Css.substr(start, i - start);
  // Trimming serves only the test; the URL itself is written with its blanks as found.
  Out += RelativeUrl(Trim(url)) ? Folder + url : url;
  return i;
}

}  // namespace

// With Folder "css/", url(../img/a.png) becomes url(css/../img/a.png), and Load later folds that
// to img/a.png. Everything other than the inserted folder is copied unchanged.
std::u16string RebaseSheetUrls(const std::u16string& Css, const std::u16string& Folder) {
  if (Folder.empty()) return Css;
  std::u16string out;
  out.reserve(Css.size());
  size_t i = 0;
  while (i < Css.size()) {
    if (Css.compare(i, 2, u"/*") == 0) {  // comments are copied untouched
      const size_t end = Css.find(u"*/", i + 2);
      // An unclosed comment takes in the rest of the sheet, so URLs within it are not rebased.
      const size_t stop = end == std::u16string::npos ? Css.size() : end + 2;
      out.append(Css, i, stop - i);
      i = stop;
    } else if (SameTextAscii(std::u16string_view(Css).substr(i, 4), u"url(")) {
      out.append(Css, i, 4);
      i = CopyUrl(Css, i + 4, u") \t\n", Folder, out);
    } else if (SameTextAscii(std::u16string_view(Css).substr(i, 7), u"@import")) {
      out.append(Css, i, 7);
      size_t j = i + 7;
      while (j < Css.size() && (Css[j] == u' ' || Css[j] == u'\t')) out += Css[j++];
      // "@import url(...)" is handled as any url(); a bare string here.
      i = (j < Css.size() && (Css[j] == u'"' || Css[j] == u'\''))
              ? CopyUrl(Css, j, u";", Folder, out)
              : j;
    } else {
      out += Css[i++];
    }
  }
  return out;
}

TToolResources::TToolResources(const std::string& InputPath, bool AllowAnyFile)
    : fAllowAnyFile(AllowAnyFile) {
  std::error_code ec;
  const fs::path input =
      InputPath == "-" ? fs::current_path(ec) : fs::path(InputPath).parent_path();
  // A bare file name has an empty parent path, hence the current folder. The base must be
  // canonical because Load compares it with canonical targets; the weak form also accepts a folder
  // that does not exist.
  fBase = fs::weakly_canonical(input.empty() ? fs::current_path(ec) : fs::absolute(input, ec), ec);
}

bool TToolResources::Load(const std::u16string& Url, std::string& Bytes) const {
  const std::u16string url = Trim(Url);
  if (url.empty()) return false;
  // Tested before HasScheme, which would match "data:" too and send it to the refusal below.
  if (SameTextAscii(url.substr(0, 5), u"data:")) {
    Bytes = DataUrlBytes(url);
    return true;
  }
  std::u16string pathText = url;
  if (HasScheme(url)) {
    if (!fAllowAnyFile || !SameTextAscii(url.substr(0, 7), u"file://")) {
      Warn(url, fAllowAnyFile ? "cannot fetch"
                              : "refused (not a relative path; allow with --allow-any-file)");
      return false;
    }
    pathText = url.substr(7);
  }
  // The query and fragment name no file.
  const size_t cut = pathText.find_first_of(u"?#");
  // Cut before percent-decoding, so "a%3Fb.css" still names the file "a?b.css".
  if (cut != std::u16string::npos) pathText.resize(cut);
  const fs::path relative(Utf16ToUtf8(HTTPDecode(pathText)));

  std::error_code ec;
  fs::path target = relative.is_absolute() ? relative : fBase / relative;
  target = fs::weakly_canonical(target, ec);  // follows links, so they cannot lead out
  // When files are restricted, a path that could not be made canonical is refused as well, since
  // its place cannot be compared.
  if (!fAllowAnyFile && (relative.is_absolute() || ec || !Inside(target, fBase))) {
    Warn(url, "refused (outside the input folder; allow with --allow-any-file)");
    return false;
  }
  std::ifstream in(target, std::ios::binary);
  // On some systems a directory opens as a stream without error, so it is tested for separately. A
  // URL such as "?v=2" leaves an empty path and resolves to the base folder itself.
  if (!in || fs::is_directory(target, ec)) {
    Warn(url, "cannot read");
    return false;
  }
  Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::u16string TToolResources::LoadText(const std::u16string& Url) const {
  if (fFailedImages.count(Url)) return std::u16string();
  std::string bytes;
  return Load(Url, bytes) ? DecodeInputBytes(bytes) : std::u16string();
}

std::u16string TToolResources::LoadStyleSheet(const std::u16string& Url,
                                              const std::u16string& Charset) const {
  std::string bytes;
  const std::u16string text =
      Load(Url, bytes) ? DecodeStyleSheetBytes(bytes, Charset) : std::u16string();
  std::u16string url = Trim(Url);
  // Data URLs and URLs with a scheme have no folder relative to the input, so their text is
  // returned as it is.
  if (text.empty() || SameTextAscii(url.substr(0, 5), u"data:") || HasScheme(url)) return text;
  // The query goes first because it may contain slashes: "css/a.css?v=1/2" must give the folder
  // "css/", not "css/a.css?v=1/".
  const size_t cut = url.find_first_of(u"?#");
  if (cut != std::u16string::npos) url.resize(cut);
  const size_t slash = url.find_last_of(u'/');
  return slash == std::u16string::npos ? text : RebaseSheetUrls(text, url.substr(0, slash + 1));
}

std::vector<uint8_t> TToolResources::LoadImage(const std::u16string& Url) const {
  std::string bytes;
  // An empty result counts as a failure too, although Load succeeded; this covers empty files and
  // data URLs without a payload.
  if (!Load(Url, bytes) || bytes.empty()) {
    fFailedImages.insert(Url);
    return {};
  }
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}
