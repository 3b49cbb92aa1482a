// Document origins (GetRealLeft/GetRealTop) remembered while boxes stand still:
// a paint pass or a hit test. Each query otherwise adds up the whole chain of
// containers, so visiting every element would cost the tree's size times its
// depth.
#pragma once

#include <cstdint>

class TElement;

// Open while origins may be remembered; scopes nest (the outermost one owns
// the memory). Layout must not run inside one without Forget: it moves boxes.
class TOriginScope {
 public:
  TOriginScope();
  ~TOriginScope();
  TOriginScope(const TOriginScope&) = delete;
  TOriginScope& operator=(const TOriginScope&) = delete;

  // Drops everything remembered: some box moved inside the scope (content
  // shifted past a list marker, a table header drawn again on a page, running
  // elements laid out again for their page).
  static void Forget();
};

// The remembered origin of E on one axis; false outside a scope or when none
// is known yet.
bool FindOrigin(const TElement* E, bool Left, int32_t& Value);
void RememberOrigin(const TElement* E, bool Left, int32_t Value);
// Drops what is remembered of E alone (an element lent to stand for another).
void ForgetOrigin(const TElement* E);
