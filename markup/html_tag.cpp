#include "markup/html_tag.h"

#include <mutex>
#include <unordered_set>

namespace {

// Far more names than any page uses; a page that makes up names by the
// thousand keeps the rest to its own nodes rather than growing the table.
constexpr size_t MaxSharedNames = 4096;

struct TNameTable {
  std::mutex Lock;
  std::unordered_set<std::u16string> Names;  // elements never move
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
  // The last name looked up on this thread: runs of the same tag are common.
  thread_local const std::u16string* Last = nullptr;
  const std::u16string* Shared = nullptr;
  if (Last && *Last == s) {
    Shared = Last;
  } else {
    TNameTable& T = Table();
    std::lock_guard<std::mutex> Guard(T.Lock);
    auto It = T.Names.find(std::u16string(s));
    if (It == T.Names.end() && T.Names.size() < MaxSharedNames) It = T.Names.emplace(s).first;
    if (It != T.Names.end()) Shared = Last = &*It;
  }
  Release();
  if (Shared)
    fName = reinterpret_cast<uintptr_t>(Shared);
  else
    fName = reinterpret_cast<uintptr_t>(new std::u16string(s)) | 1;
  return *this;
}
