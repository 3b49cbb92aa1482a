// THtOwned<T>: a single-owner pointer for objects whose type the owner only
// forward-declares (line flows, shadow caches, image caches ... belong to later
// layout and painting code). The deleter is bound where the object is created,
// where the type is complete, so the owner's destructor never needs it.
#pragma once

#include <memory>
#include <utility>

template <class T>
struct THtDeleter {
  void (*Free)(T*) = nullptr;
  void operator()(T* p) const {
    if (Free) Free(p);
  }
};

template <class T>
using THtOwned = std::unique_ptr<T, THtDeleter<T>>;

// Creates a T owned by a THtOwned<T>; the only way such pointers are filled.
template <class T, class... TArgs>
THtOwned<T> HtMakeOwned(TArgs&&... Args) {
  return THtOwned<T>(new T(std::forward<TArgs>(Args)...), THtDeleter<T>{[](T* p) { delete p; }});
}
