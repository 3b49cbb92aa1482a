#include "markup/html_tag.h"

#include <functional>
#include <mutex>
#include <unordered_set>

namespace {

// Far more names than any page uses; a page that makes up names by the
// thousand keeps the rest to its own nodes rather than growing the table.
constexpr size_t MaxSharedNames = 4096;

// Looked up by view, without making a string.
struct TNameHash {
  using is_transparent = void;
  size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>{}(s); }
};

struct TNameTable {
  std::mutex Lock;
  std::unordered_set<std::u16string, TNameHash, std::equal_to<>> Names;  // elements never move
};

// The names this thread looked up last: a page uses a handful of tags over
// and over, and these need no lock.
struct TRecentNames {
  static constexpr int Size = 8;
  const std::u16string* Names[Size] = {};
  int Next = 0;
  const std::u16string* Find(std::u16string_view s) const {
    for (const std::u16string* N : Names)
      if (N && *N == s) return N;
    return nullptr;
  }
  void Add(const std::u16string* N) {
    Names[Next] = N;
    Next = (Next + 1) % Size;
  }
};

TNameTable& Table() {
  static TNameTable* T = new TNameTable();  // lives to the end of the process
  return *T;
}

}  // namespace

const std::u16string& THtmlTag::EmptyName() {
  static const std::u16string* E = new std::u16string();
  return *E;
}

void THtmlTag::Release() {
  if (fName & 1) delete reinterpret_cast<std::u16string*>(fName & ~uintptr_t{1});
  fName = 0;
}

THtmlTag& THtmlTag::operator=(std::u16string_view s) {
  if (s.empty()) {
    Release();
    return *this;
  }
  if (str() == s) return *this;
  thread_local TRecentNames Recent;
  const std::u16string* Shared = Recent.Find(s);
  if (!Shared) {
    TNameTable& T = Table();
    std::lock_guard<std::mutex> Guard(T.Lock);
    auto It = T.Names.find(s);
    if (It == T.Names.end() && T.Names.size() < MaxSharedNames) It = T.Names.emplace(s).first;
    if (It != T.Names.end()) {
      Shared = &*It;
      Recent.Add(Shared);
    }
  }
  Release();
  if (Shared)
    fName = reinterpret_cast<uintptr_t>(Shared);
  else
    fName = reinterpret_cast<uintptr_t>(new std::u16string(s)) | 1;
  return *this;
}
