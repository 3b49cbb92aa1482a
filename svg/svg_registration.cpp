// The SVG element classes join the registry when the program starts, so every
// document (and every host) knows the tags without a call of its own. The
// library is linked whole (see CMakeLists.txt), which keeps this object in.
#include "engine/dom/element_registry.h"
#include "svg/svg_content.h"
#include "svg/svg_element.h"
#include "svg/svg_registration.h"
#include "svg/svg_shapes.h"

void RegisterSVGElementClasses() {
  HtRegisterElementClass(u"svg", &HtCreateNode<TSVGElement>);
  HtRegisterElementClass(u"g", &HtCreateNode<TSVGGElement>);
  HtRegisterElementClass(u"rect", &HtCreateNode<TSVGRectElement>);
  HtRegisterElementClass(u"path", &HtCreateNode<TSVGPathElement>);
  HtRegisterElementClass(u"circle", &HtCreateNode<TSVGCircleElement>);
  HtRegisterElementClass(u"text", &HtCreateNode<TSVGTextElement>);
  HtRegisterElementClass(u"image", &HtCreateNode<TSVGImageElement>);
}

namespace {

const bool Registered = (RegisterSVGElementClasses(), true);

}  // namespace
