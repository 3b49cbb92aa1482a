// THtOwned<T>: a single-owner pointer for objects whose type the owner only
// forward-declares (line flows, shadow caches, image caches ... belong to later
// layout and painting code). The way to free a T is recorded where one is
// created, where the type is complete, so the owner's destructor never needs
// it; the pointer itself stays one word, as every element holds several.
#pragma once

#include <atomic>
#include <memory>
#include <utility>

// How to free a T; set by the first HtMakeOwned<T>, which every owned T came from.
template <class T>
inline std::atomic<void (*)(T*)> HtFreeOf{nullptr};

template <class T>
struct THtDeleter {
  void operator()(T* p) const {
    if (auto* Free = HtFreeOf<T>.load(std::memory_order_relaxed)) Free(p);
  }
};

template <class T>
using THtOwned = std::unique_ptr<T, THtDeleter<T>>;

// Creates a T owned by a THtOwned<T>; the only way such pointers are filled.
template <class T, class... TArgs>
THtOwned<T> HtMakeOwned(TArgs&&... Args) {
  HtFreeOf<T>.store([](T* p) { delete p; }, std::memory_order_relaxed);
  return THtOwned<T>(new T(std::forward<TArgs>(Args)...));
}
