// THtCommentElement: a comment or character-data node. Its style is display
// none from creation, so comments never lay out or paint.
#pragma once

#include "engine/dom/element.h"

class THtCommentElement : public TElement {
 public:
  THtCommentElement();
};
