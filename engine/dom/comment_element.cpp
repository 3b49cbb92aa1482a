/*
 * Turns display off as a comment node is built; base construction must have set fStyle first.
 */
#include "engine/dom/comment_element.h"

THtCommentElement::THtCommentElement() {
  fStyle->fDisplay = dsNone;
}
