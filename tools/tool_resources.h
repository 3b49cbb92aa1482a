// Resources a document names (linked style sheets, imports, images), fetched
// for the `lumenweave` commands. URLs resolve relative to the input file's
// folder; one that would leave it (an absolute path, ".." above it, a link
// pointing elsewhere, any scheme but a relative path or data:) is refused with a
// warning on standard error unless any file is allowed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// Css with every relative URL of an @import or url() put behind Folder (which
// ends in '/'); absolute paths, URLs with a scheme and fragments stay as written.
std::u16string RebaseSheetUrls(const std::u16string& Css, const std::u16string& Folder);

class TToolResources {
 public:
  // InputPath "-" (standard input) resolves against the current folder.
  TToolResources(const std::string& InputPath, bool AllowAnyFile);

  // The bytes Url names. False, after one warning line on standard error, when
  // the URL is refused or cannot be read; false without a warning for an empty URL.
  bool Load(const std::u16string& Url, std::string& Bytes) const;
  // Load, decoded as markup input is (UTF-8 or UTF-16 with a byte-order mark);
  // empty when nothing was loaded.
  std::u16string LoadText(const std::u16string& Url) const;
  // Load for an image: the encoded bytes, empty when nothing was loaded. A URL
  // that failed here is not fetched again (nor warned about twice) when the
  // document falls back to asking for it as text.
  std::vector<uint8_t> LoadImage(const std::u16string& Url) const;
  // A style sheet's text, decoded as its @charset rule says, else as Charset
  // (the link's charset attribute), else UTF-8. The relative URLs inside it
  // (@import, url()) name files next to the sheet, so they are rewritten to
  // resolve from the input folder as every URL the document asks for does.
  std::u16string LoadStyleSheet(const std::u16string& Url,
                                const std::u16string& Charset = std::u16string()) const;

 private:
  std::filesystem::path fBase;  // canonical input folder
  bool fAllowAnyFile;
  mutable std::set<std::u16string> fFailedImages;
};
