/*
 * Hides comment nodes at construction, writing through an fStyle that must already exist.
 */
#include "engine/comment_element.h"

THtCommentElement::THtCommentElement() {
  fStyle->fDisplay = dsNone;
}
