// Applying a list of matched declarations to a computed style.
#pragma once

class TCSSWeightList;
class TElementStyle;

// Applies every declaration of WL in list order (custom properties first,
// var() references resolved), so a later declaration of a property wins
// (cascade/style_resolution.cpp).
void ApplyDeclarations(TElementStyle& Style, const TCSSWeightList& WL);
