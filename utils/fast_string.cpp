/*
 * Collects text in a linked chain of buffers and joins them on request. Add fills the chunk at
 * Last and links a new one when the text does not fit, while TotalLen lets ToString reserve the
 * whole result once.
 */
#include "utils/fast_string.h"

#include <algorithm>

TFastString::TFastString(int32_t ADelta) : Last(&First), Delta(ADelta) {}

TFastString::~TFastString() {
  Clear();
}

void TFastString::Add(std::u16string_view s) {
  if (s.empty()) return;
  const int32_t Len = static_cast<int32_t>(s.size());
  // A string is never split. With 1000 of 1024 characters used, adding 30 opens a new chunk and
  // leaves 24 unused.
  if (!Last->Data || Last->Capacity - Last->Len < Len) {
    TFSNode* Node = Last;
    // First has no buffer before the first Add or after Clear, so it is filled before a node is
    // allocated.
    if (Node->Data) {
      Node = new TFSNode;
      Last->Next = Node;
      Last = Node;
    }
    Node->Capacity = std::max(Delta, Len);
    Node->Data = std::make_unique<char16_t[]>(static_cast<size_t>(Node->Capacity));
    Node->Len = 0;
  }
  std::copy(s.begin(), s.end(), Last->Data.get() + Last->Len);
  Last->Len += Len;
  TotalLen += Len;
}

std::u16string TFastString::ToString() const {
  std::u16string Result;
  Result.reserve(static_cast<size_t>(TotalLen));
  for (const TFSNode* Node = &First; Node; Node = Node->Next)
    if (Node->Data) Result.append(Node->Data.get(), static_cast<size_t>(Node->Len));
  return Result;
}

void TFastString::Clear() {
  // Iterative, so a long chain of chunks cannot exhaust the stack.
  TFSNode* Node = First.Next;
  while (Node) {
    TFSNode* Next = Node->Next;
    delete Node;
    Node = Next;
  }
  First.Next = nullptr;
  First.Data.reset();
  First.Capacity = 0;
  First.Len = 0;
  Last = &First;
  TotalLen = 0;
}
