// TInlineVector<T>: a vector that holds its first element in place. Every
// inline element keeps one box per line fragment, every text run one line
// record and most elements one child, and almost all of them have exactly
// one: kept in place, that one costs no heap block of its own. Only for
// trivially copyable T.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <type_traits>

template <class T>
class TInlineVector {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  TInlineVector() = default;
  TInlineVector(const TInlineVector& V) { CopyFrom(V); }
  TInlineVector& operator=(const TInlineVector& V) {
    if (this != &V) {
      clear();
      CopyFrom(V);
    }
    return *this;
  }
  TInlineVector(TInlineVector&& V) noexcept { Take(V); }
  TInlineVector& operator=(TInlineVector&& V) noexcept {
    if (this != &V) {
      Free();
      Take(V);
    }
    return *this;
  }
  TInlineVector& operator=(std::initializer_list<T> L) {
    clear();
    for (const T& V : L) push_back(V);
    return *this;
  }
  ~TInlineVector() { Free(); }

  friend bool operator==(const TInlineVector& A, const TInlineVector& B) {
    return std::equal(A.begin(), A.end(), B.begin(), B.end());
  }

  size_t size() const { return fSize; }
  bool empty() const { return fSize == 0; }
  T* data() { return OnHeap() ? fHeap : Local(); }
  const T* data() const { return OnHeap() ? fHeap : Local(); }
  T* begin() { return data(); }
  T* end() { return data() + fSize; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + fSize; }
  T& operator[](size_t i) { return data()[i]; }
  const T& operator[](size_t i) const { return data()[i]; }
  T& at(size_t i) {
    if (i >= fSize) throw std::out_of_range("TInlineVector::at");
    return data()[i];
  }
  const T& at(size_t i) const { return const_cast<TInlineVector*>(this)->at(i); }
  T& front() { return data()[0]; }
  const T& front() const { return data()[0]; }
  T& back() { return data()[fSize - 1]; }
  const T& back() const { return data()[fSize - 1]; }

  void push_back(const T& V) {
    if (fSize == fCap) {
      const T Copy = V;  // V may live in the storage that moves
      Grow(fCap * 2);
      new (data() + fSize++) T(Copy);
      return;
    }
    new (data() + fSize++) T(V);
  }
  void pop_back() { --fSize; }
  T* insert(const T* Pos, const T& Value) {
    const size_t i = static_cast<size_t>(Pos - data());
    push_back(Value);  // grows; Value is copied before the storage moves
    T* P = data();
    std::rotate(P + i, P + fSize - 1, P + fSize);
    return P + i;
  }
  T* erase(const T* Pos) {
    const size_t i = static_cast<size_t>(Pos - data());
    T* P = data();
    std::copy(P + i + 1, P + fSize, P + i);
    --fSize;
    return P + i;
  }
  // Keeps the storage, as std::vector does.
  void clear() { fSize = 0; }
  void resize(size_t n, const T& Value = T()) {
    const T V = Value;  // Value may live in the storage that moves
    if (n > fCap) Grow(std::max<size_t>(n, fCap * 2));
    for (size_t i = fSize; i < n; ++i) new (data() + i) T(V);
    fSize = static_cast<uint32_t>(n);
  }
  void assign(size_t n, const T& V) {
    const T Copy = V;
    clear();
    resize(n, Copy);
  }

 private:
  bool OnHeap() const { return fCap > 1; }
  T* Local() { return std::launder(reinterpret_cast<T*>(fOne)); }
  const T* Local() const { return std::launder(reinterpret_cast<const T*>(fOne)); }
  void Grow(size_t Cap) {
    T* P = static_cast<T*>(std::malloc(Cap * sizeof(T)));
    if (!P) throw std::bad_alloc();
    if (fSize) std::memcpy(static_cast<void*>(P), data(), fSize * sizeof(T));
    Free();
    fHeap = P;
    fCap = static_cast<uint32_t>(Cap);
  }
  void Free() {
    if (OnHeap()) std::free(fHeap);
    fCap = 1;
  }
  void CopyFrom(const TInlineVector& V) {
    if (V.fSize > fCap) Grow(V.fSize);
    if (V.fSize) std::memcpy(static_cast<void*>(data()), V.data(), V.fSize * sizeof(T));
    fSize = V.fSize;
  }
  void Take(TInlineVector& V) {
    fSize = V.fSize;
    fCap = V.fCap;
    if (V.OnHeap())
      fHeap = V.fHeap;
    else
      std::memcpy(fOne, V.fOne, sizeof(fOne));
    V.fSize = 0;
    V.fCap = 1;
  }

  uint32_t fSize = 0;
  uint32_t fCap = 1;  // 1: the element, if any, is in fOne
  union {
    alignas(T) unsigned char fOne[sizeof(T)];
    T* fHeap;
  };
};
