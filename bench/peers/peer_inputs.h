// The documents both engines are measured on, as UTF-8 markup: generated ones in
// four shapes at a chosen size (made on first use, so a 10 MB document costs
// nothing unless a selected benchmark needs it), and the hand-written pages in
// bench/data.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct TPeerInput {
  std::string Name;   // "text_1M", "nested_100K", "page_report", ...
  std::string Kind;   // "text", "nested", "inline", "floats" or "page"
  size_t SizeKB = 0;  // requested size of a generated document; 0 for a page
  std::string File;   // path of a page
};

// Generated shapes: paragraphs of running text; blocks nested 40 deep; paragraphs
// made of many small inline elements; sections with floats and text around them.
std::string GenerateDocument(const std::string& Kind, size_t Bytes);

// The inputs to measure: every shape at each size (KB) in Sizes, then every
// *.html page of DataDir in name order.
std::vector<TPeerInput> PeerInputs(const std::vector<size_t>& SizesKB, const std::string& DataDir);

// The markup of an input, generated or read once and then kept for the process.
const std::string& InputMarkup(const TPeerInput& Input);

// "100K", "1M", "10M": the short form used in benchmark names.
std::string SizeLabel(size_t KB);
