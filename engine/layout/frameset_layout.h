// Frame sets: a frame set divides its content box into a row ("rows") or a
// column ("cols") of tracks, one per frame child, and dictates each frame's
// width and height. The frame and frame set classes (elements/frame_elements.h)
// take these layout parts from the classes here, so that layout and input can
// work on them without knowing the element kinds.
//
// A track is written as pixels ("100"), any other CSS length ("2em"), a
// percentage ("25%") or a share of what is left ("*", "2*"). Track sizes are
// margin-box sizes along the set's axis, in whole pixels, and never add up to
// more than the space the set offers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/style/measure.h"

class TElement;

// Marks an element as a frame, whose size a parent frame set decides.
class TFrameLayout {
 public:
  virtual ~TFrameLayout() = default;
};

// A frame dragged towards its neighbour stops when either of the two would
// become smaller than this (a track already smaller keeps what it has).
constexpr int32_t MinFrameSize = 10;
// More tracks than this are not read: no page needs them, and each costs
// memory and layout time.
constexpr int32_t MaxFrameTracks = 1000;

class TFrameSetLayout {
 public:
  virtual ~TFrameSetLayout() = default;

  std::vector<TMeasure> Rows;  // one length per track of "rows" or "cols"
  std::vector<int32_t> Sizes;  // pixel size per track
  bool IsRows = false;         // true: "rows", tracks stacked vertically
  // The n of a track written "n*" ("*" is 1), 0 for other tracks.
  std::vector<float> Shares;
  // The space (InnerHeight or InnerWidth) Sizes were made for; -1 = none yet.
  int32_t SizedFor = -1;
  // A frame edge was dragged since Sizes were computed from Rows.
  bool UserSized = false;

  // The frame set as an element.
  virtual TElement& FrameSetElement() = 0;

  // Reads a "rows" (AIsRows) or "cols" attribute: one track per
  // comma-separated item, empty items skipped. Percentages are of the set's
  // inner height (rows) or width (cols).
  void DecodeRows(const std::u16string& text, bool AIsRows);
  // Sizes from Rows for the current inner size D of the set:
  //  1. lengths are taken in pixels (negative ones as 0); when they add up to
  //     more than D they are scaled down to fit exactly;
  //  2. without "*" tracks, percentage tracks share what the lengths leave in
  //     proportion to their values (when they add up to at least 1%; smaller
  //     ones are plain percentages of D, cut to what is left);
  //  3. with "*" tracks, percentage tracks take their percentage of D (scaled
  //     down to what the lengths leave), and the "*" tracks share the rest in
  //     proportion to their n.
  // Every share is rounded so that the shared tracks add up to exactly what
  // they share. A set with no tracks has one track of the whole size. D = 0
  // gives zero tracks.
  void CalcSizes();
  // Index of Frame among the frame children, -1 if it is not one of them.
  int32_t FrameIndex(TElement* Frame);
  // Frame's entry of Sizes, 0 if it has none.
  int32_t FrameSize(TElement* Frame);
  // The sum of the sizes before E.
  int32_t FrameLeft(TElement* E);
  // Sizes for the layout about to run: computed from Rows the first time and
  // whenever the set's inner size changed; sizes the user dragged are scaled
  // to the new size instead, so a drag survives a resized window.
  void PrepareSizes();
  // The content of the frame set: sizes, then the children as blocks; in a
  // "cols" set the frames stand side by side, so the content is as high as
  // the highest frame, not their sum.
  void CalcFrameSet();

  // Interactive resizing (input/frame_resize.cpp). E's track becomes the size
  // along the set's axis (h for rows, W for cols) and the next track gives or
  // takes the difference, so the total stays the same. Nothing happens for the
  // last frame, for a size of 0 or for an element that is not a frame of the
  // set; either frame keeps at least MinFrameSize.
  void UpdateSize(TElement* E, int32_t W, int32_t h);
};

// The frame set E is a frame of, or null.
TFrameSetLayout* ParentFrameSet(TElement& E);
// A frame in a set: its margin-box width / height as the set dictates. False
// (and W / h unchanged) for a frame outside any set.
bool FrameFixedWidth(TElement& Frame, int32_t& W);
bool FrameFixedHeight(TElement& Frame, int32_t& h);
// After the generic block layout of a frame in a "cols" set: the box moves to
// its track, at the top of the set's content box.
void PlaceFrame(TElement& Frame);
