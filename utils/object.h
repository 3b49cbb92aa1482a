// Root of every class that may be held by an owning list. Owning containers free
// their items through this virtual destructor, so derived objects are destroyed
// completely whatever list they sit in.
#pragma once

class TObject {
 public:
  TObject() = default;
  virtual ~TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
};
