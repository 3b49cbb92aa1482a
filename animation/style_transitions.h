// Installs the transition handler of computed styles (style_transitions.cpp).
#pragma once

void HtInstallTransitions();
