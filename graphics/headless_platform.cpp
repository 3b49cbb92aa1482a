/*
 * Backs the graphics platform with plain memory. A bitmap holds zero-filled 32-bit pixels and
 * resizes its canvas along with them. The canvas keeps one current state and a stack of copies, so
 * saving and restoring only move those values about.
 */
#include "graphics/headless_platform.h"

#include <algorithm>

#include "graphics/text_layout.h"

TCanvasSaveState THeadlessCanvas::SaveState() {
  fSaved.push_back(fState);
  // The level is the index of the copy just pushed: 0 for the first save, 1 for a nested one.
  return TCanvasSaveState{static_cast<int32_t>(fSaved.size()) - 1};
}

void THeadlessCanvas::RestoreState(const TCanvasSaveState& State) {
  if (State.Level < 0 || State.Level >= static_cast<int32_t>(fSaved.size())) return;
  fState = fSaved[State.Level];
  // Drops the restored copy and those saved after it: restoring level 1 of 3 leaves one.
  fSaved.resize(State.Level);
}

void THeadlessCanvas::IntersectClipRect(const TRectF& R) {
  // Kept in canvas units as given; enough for callers that check what was clipped.
  fState.Clip = fState.HasClip ? RIntersect(fState.Clip, R) : R;
  fState.HasClip = true;
}

std::unique_ptr<TTextLayout> THeadlessCanvas::CreateTextLayout() {
  return std::make_unique<TTextLayout>();
}

THeadlessBitmap::THeadlessBitmap(int32_t AWidth, int32_t AHeight) {
  SetSize(AWidth, AHeight);
}

void THeadlessBitmap::SetSize(int32_t AWidth, int32_t AHeight) {
  fWidth = std::max(0, AWidth);
  fHeight = std::max(0, AHeight);
  fPixels.assign(static_cast<size_t>(fWidth) * fHeight, 0u);
  fCanvas.SetSize(fWidth, fHeight);
}

bool THeadlessBitmap::Map(TMapAccess, TBitmapData& Data) {
  // A zero width or height leaves no pixels to point at.
  if (fPixels.empty()) return false;
  Data.Data = reinterpret_cast<uint8_t*>(fPixels.data());
  Data.Pitch = fWidth * 4;
  Data.Width = fWidth;
  Data.Height = fHeight;
  return true;
}

std::unique_ptr<TBitmap> THeadlessBitmap::Clone() const {
  // The clone's canvas starts with a fresh state; matrix, clip and saves stay behind.
  auto B = std::make_unique<THeadlessBitmap>(fWidth, fHeight);
  B->fPixels = fPixels;
  B->fScale = fScale;
  return B;
}

std::unique_ptr<TBitmap> THeadlessPlatform::CreateBitmap(int32_t Width, int32_t Height) {
  return std::make_unique<THeadlessBitmap>(Width, Height);
}

std::unique_ptr<TTextLayout> THeadlessPlatform::CreateTextLayout() {
  return std::make_unique<TTextLayout>();
}
