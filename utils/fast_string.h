// Append-only string builder made of chunks, so long markup output never copies
// what was already written.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// One chunk: a buffer of Capacity characters of which Len are used.
struct TFSNode {
  std::unique_ptr<char16_t[]> Data;
  int32_t Capacity = 0;
  int32_t Len = 0;
  TFSNode* Next = nullptr;  // owned by the TFastString, freed by Clear
};

class TFastString {
 public:
  // ADelta: chunk size in characters; a string longer than that gets a chunk of
  // its own length.
  explicit TFastString(int32_t ADelta = 1024);
  ~TFastString();

  TFastString(const TFastString&) = delete;
  TFastString& operator=(const TFastString&) = delete;

  void Add(std::u16string_view s);
  void Add(char16_t c) { Add(std::u16string_view(&c, 1)); }
  std::u16string ToString() const;
  std::u16string GetAsString() const { return ToString(); }
  void Clear();  // frees all chunks; the builder can be reused

  TFSNode First;  // embedded; gets a buffer on the first Add
  TFSNode* Last;  // the chunk being filled
  int32_t Delta;
  int32_t TotalLen = 0;
};
