/*
 * Supplies the benchmark documents and keeps their markup. PeerInputs only lists names, shapes and
 * sizes; InputMarkup makes the text the first time it sees a name, through GenerateDocument or by
 * reading a page from disk. The shape builders share one style sheet and one word source,
 * Sentence, whose output depends on its seed and count alone, so a shape and size give the same
 * text on every run. Separate seeds within a document keep its sentences from being copies of one
 * another.
 */
#include "bench/peers/peer_inputs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

const char* const Words[] = {"layout",  "engine", "paragraph", "of",     "the",   "box",
                             "line",    "flows",  "around",    "floats", "while", "text",
                             "wraps",   "at",     "container", "width",  "and",   "a",
                             "measure", "glyph",  "margin",    "border", "style", "page"};

// A vocabulary of 4,096 words: the ones above, then made-up words of two to four
// syllables. Word caches then see what running text gives them: frequent short
// words recur, most others are rare.
const std::vector<std::string>& Vocabulary() {
  static const std::vector<std::string> V = [] {
    const char* const Syllables[] = {"ka", "lo", "mi", "ne", "ru", "so",   "ta", "ve",
                                     "di", "fo", "gu", "pa", "ri", "sten", "ar", "bel"};
    std::vector<std::string> v(std::begin(Words), std::end(Words));
    for (size_t i = 0; v.size() < 4096; ++i) {
      std::string w;
      size_t n = i;
      // The number i is spelled in base 16, lowest digit first, each further syllable shifted by
      // five more. For i = 17 there are 2 + 17 % 3 = 4 syllables, with indexes 1, 6, 10 and 15:
      // "lotagubel". Two-syllable words use just the low eight bits of i, so entries can recur: 0
      // and 768 both give "kaso".
      const size_t Count = 2 + i % 3;
      for (size_t k = 0; k < Count; ++k, n /= 16) w += Syllables[(n + k * 5) % 16];
      v.push_back(w);
    }
    return v;
  }();
  return V;
}

// Count words drawn deterministically from Seed, log-uniformly over the
// vocabulary (close to the frequency law of natural text: the first words are
// the most common).
std::string Sentence(size_t Seed, int Count) {
  const std::vector<std::string>& V = Vocabulary();
  // splitmix64 of the seed, so neighbouring seeds start far apart in the sequence.
  uint64_t State = Seed + 0x9E3779B97F4A7C15ULL;
  State = (State ^ (State >> 30)) * 0xBF58476D1CE4E5B9ULL;
  State = (State ^ (State >> 27)) * 0x94D049BB133111EBULL;
  State ^= State >> 31;
  std::string s;
  for (int i = 0; i < Count; ++i) {
    State = State * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 53 bits over 2^53 give u in [0, 1), exact in a double.
    const double u = static_cast<double>(State >> 11) / 9007199254740992.0;
    // With 4,096 words, u = 0.5 gives 64 - 1 = 63, so about half of all draws fall on indexes 0 to
    // 62. The min keeps the index in range should pow round up.
    const size_t Index = std::min(V.size() - 1, static_cast<size_t>(std::pow(V.size(), u)) - 1);
    if (i) s += ' ';
    s += V[Index];
  }
  return s;
}

// A small sheet at the top of every generated document, so the cascade matches
// tags, classes and descendants as on a real page.
const char* const GeneratedSheet =
    "<style>\n"
    "p { margin: 0 0 8px 0 }\n"
    ".note { color: #335; font-style: italic }\n"
    "div.box { padding-left: 2px; border-left: 1px solid #888 }\n"
    "p span.k { color: #036 } p a { color: #06c; text-decoration: underline }\n"
    ".side { background: #eef; border: 1px solid #99c }\n"
    "</style>\n";

std::string Text(size_t Bytes) {
  std::string html = GeneratedSheet;
  html += "<div style=\"padding: 10px\">\n";
  // The size is tested before each paragraph, so the result runs past Bytes by up to a paragraph
  // and the closing tag. The sheet counts towards the size.
  for (size_t i = 0; html.size() < Bytes; ++i) {
    html += "<p>" + Sentence(4 * i, 30) + " <b>" + Sentence(4 * i + 1, 3) + "</b> " +
            Sentence(4 * i + 2, 40);
    if (i % 4 == 0) html += " <span class=\"note\">" + Sentence(4 * i + 3, 6) + "</span>";
    html += "</p>\n";
  }
  return html + "</div>\n";
}

std::string Nested(size_t Bytes) {
  std::string html = GeneratedSheet;
  // A larger document gets more 40-deep groups side by side, never deeper nesting.
  for (size_t i = 0; html.size() < Bytes; ++i) {
    for (int d = 0; d < 40; ++d)
      html += "<div class=\"box\">" + Sentence(i * 40 + static_cast<size_t>(d), 4);
    for (int d = 0; d < 40; ++d) html += "</div>";
    html += '\n';
  }
  return html;
}

std::string Inline(size_t Bytes) {
  std::string html = GeneratedSheet;
  for (size_t i = 0; html.size() < Bytes; ++i) {
    html += "<p>";
    for (int k = 0; k < 12; ++k) {
      // Five seeds per group, one for each sentence below: i = 0, k = 11 uses 55 to 59, and i = 1,
      // k = 0 goes on at 60.
      const size_t s = (i * 12 + static_cast<size_t>(k)) * 5;
      html += "<span class=\"k\">" + Sentence(s, 1) + "</span> <a href=\"#n" + std::to_string(s) +
              "\">" + Sentence(s + 1, 2) + "</a> <b>" + Sentence(s + 2, 1) + "</b> <i>" +
              Sentence(s + 3, 1) + "</i> <code>" + Sentence(s + 4, 1) + "</code> ";
    }
    html += "</p>\n";
  }
  return html;
}

std::string Floats(size_t Bytes) {
  std::string html = GeneratedSheet;
  // The clearing block ends each section below its floats, so they don't reach into the next one.
  for (size_t i = 0; html.size() < Bytes; ++i)
    html += "<div><div class=\"side\" style=\"float: left; width: 120px; height: 60px\">" +
            Sentence(3 * i, 5) + "</div><div class=\"side\" style=\"float: right; width: 100px\">" +
            Sentence(3 * i + 1, 8) + "</div><p>" + Sentence(3 * i + 2, 60) +
            "</p><div style=\"clear: both\"></div></div>\n";
  return html;
}

std::string ReadFile(const std::string& Path) {
  // Binary mode keeps line ends as they are in the file.
  std::ifstream f(Path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + Path);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace

std::string GenerateDocument(const std::string& Kind, size_t Bytes) {
  if (Kind == "text") return Text(Bytes);
  if (Kind == "nested") return Nested(Bytes);
  if (Kind == "inline") return Inline(Bytes);
  if (Kind == "floats") return Floats(Bytes);
  throw std::invalid_argument("unknown document shape " + Kind);
}

std::string SizeLabel(size_t KB) {
  // Only whole megabytes are shortened: 1024 gives "1M", 1536 stays "1536K".
  if (KB >= 1024 && KB % 1024 == 0) return std::to_string(KB / 1024) + "M";
  return std::to_string(KB) + "K";
}

std::vector<TPeerInput> PeerInputs(const std::vector<size_t>& SizesKB, const std::string& DataDir) {
  std::vector<TPeerInput> Inputs;
  for (const char* Kind : {"text", "nested", "inline", "floats"})
    for (size_t KB : SizesKB)
      Inputs.push_back({std::string(Kind) + "_" + SizeLabel(KB), Kind, KB, ""});
  std::vector<std::filesystem::path> Pages;
  // With an error code, a directory that can't be opened yields no pages instead of an exception.
  std::error_code ec;
  for (const auto& Entry : std::filesystem::directory_iterator(DataDir, ec))
    if (Entry.path().extension() == ".html") Pages.push_back(Entry.path());
  // Directory order is unspecified; sorting keeps the benchmark order stable.
  std::sort(Pages.begin(), Pages.end());
  for (const auto& P : Pages)
    Inputs.push_back({"page_" + P.stem().string(), "page", 0, P.string()});
  return Inputs;
}

const std::string& InputMarkup(const TPeerInput& Input) {
  static std::map<std::string, std::string> Cache;
  // The name alone is the key, so inputs of different content need different names.
  auto it = Cache.find(Input.Name);
  if (it == Cache.end()) {
    std::string Markup = Input.Kind == "page" ? ReadFile(Input.File)
                                              : GenerateDocument(Input.Kind, Input.SizeKB * 1024);
    // Reached only when the markup was made: after an exception nothing is cached and the next
    // call tries again. Map nodes don't move, so references handed out earlier outlive later
    // insertions.
    it = Cache.emplace(Input.Name, std::move(Markup)).first;
  }
  return it->second;
}
