// TImageElement ("img"): a replaced element sized by its picture. Loading,
// sizing and drawing the picture extend this class.
#pragma once

#include <string>

#include "engine/element.h"

class THtImage;

class TImageElement : public TElement {
 public:
  std::u16string Url;      // the image address
  THtImage* HI = nullptr;  // from the document's image cache; not owned
};
