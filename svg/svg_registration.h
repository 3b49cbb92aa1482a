// Registration of the SVG tags with the element-class registry: "svg", "g",
// "rect", "path", "circle", "text" and "image". It runs once at program start;
// a host that freed the registry (HtFreeElementClasses) calls it again.
#pragma once

void RegisterSVGElementClasses();
