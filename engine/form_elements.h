// Form elements: check boxes (TInputElement, "input"), host-control placeholders
// (TControlElement, "control"), field sets (TFieldSetElement, "fieldset") and
// labels (THtLabelElement, "label"). Their layout, drawing and pointer behaviour
// extend these classes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/element.h"

enum TInputType : uint8_t { itCheck };

class TInputElement : public TElement {
 public:
  TInputType InpuType = itCheck;
  bool Disabled = false;
};

class TControlElement : public TElement {
 public:
  TControlElement();

  void* Control = nullptr;  // the host control it stands for; not owned
  std::u16string Name;
};

class TFieldSetElement : public TElement {
 public:
  TElement* Legend = nullptr;  // first "legend" child, found on first layout; not owned
};

class THtLabelElement : public TElement {};
