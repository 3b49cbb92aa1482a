// Frame set layout: track sizes from "rows" / "cols" and the frames' boxes.
#include "engine/layout/frameset_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/dom/element.h"
#include "engine/layout/flow.h"
#include "graphics/geometry.h"
#include "markup/string_parser.h"

namespace {

// Pixel values beyond this are taken as this, so sums cannot overflow.
constexpr int32_t MaxTrackPixels = 1 << 24;

// A length in pixels, 0 for negative ones; numbers too large for any screen
// are not converted (the conversion could overflow) but taken as the maximum.
int32_t TrackPixels(TMeasure& m) {
  if (!std::isfinite(m.fValue) || m.fValue <= 0) return 0;
  if (m.fValue > 1e6f) return MaxTrackPixels;
  return std::clamp(m.GetPixels(), 0, MaxTrackPixels);
}

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

std::u16string_view Trimmed(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The n of "n*" ("*" alone is 1); negative or unreadable numbers give 0.
float StarShare(std::u16string_view item) {
  item.remove_suffix(1);
  item = Trimmed(item);
  if (item.empty()) return 1;
  TMeasure m;
  m.Parse(item);
  return std::max(0.0f, m.fValue);
}

// Shares Total pixels among the tracks Index in proportion to Weight: each
// gets round(running sum) minus what the tracks before it got, so the shares
// add up to exactly Total (rounding each one alone could overshoot).
void ShareOut(std::vector<int32_t>& Sizes, const std::vector<size_t>& Index,
              const std::vector<double>& Weight, int32_t Total) {
  double all = 0;
  for (double w : Weight) all += w;
  if (all <= 0 || Total <= 0) {
    for (size_t i : Index) Sizes[i] = 0;
    return;
  }
  double running = 0;
  int32_t given = 0;
  for (size_t k = 0; k < Index.size(); ++k) {
    running += Weight[k];
    const int32_t upTo = RoundToInt(running * Total / all);
    Sizes[Index[k]] = upTo - given;
    given = upTo;
  }
}

// One kind of track with the tracks' indexes and weights.
struct TTrackGroup {
  std::vector<size_t> Index;
  std::vector<double> Weight;
  double Sum = 0;
  void Add(size_t i, double w) {
    Index.push_back(i);
    Weight.push_back(w);
    Sum += w;
  }
};

bool IsFrame(TElement* E) {
  return dynamic_cast<TFrameLayout*>(E) != nullptr;
}

}  // namespace

void TFrameSetLayout::DecodeRows(const std::u16string& text, bool AIsRows) {
  TElement& set = FrameSetElement();
  IsRows = AIsRows;
  Rows.clear();
  Shares.clear();
  Sizes.clear();
  SizedFor = -1;
  UserSized = false;
  TStringParser sp(text);
  while (!sp.Empty() && static_cast<int32_t>(Rows.size()) < MaxFrameTracks) {
    const int32_t at = sp.Pos();
    const std::u16string item = sp.ReadParam();
    // Whatever the text, every round moves on.
    if (sp.Pos() == at) sp.Next();
    const std::u16string_view trimmed = Trimmed(item);
    if (trimmed.empty()) continue;
    TMeasure m;
    m.Style = set.fStyle;
    m.Parent = IsRows ? &set.InnerHeight : &set.InnerWidth;
    float share = 0;
    if (trimmed.back() == u'*')
      share = StarShare(trimmed);
    else
      m.Parse(trimmed);
    Rows.push_back(m);
    Shares.push_back(share);
  }
}

void TFrameSetLayout::CalcSizes() {
  TElement& set = FrameSetElement();
  const int32_t D = std::max(0, IsRows ? set.InnerHeight : set.InnerWidth);
  SizedFor = D;
  UserSized = false;
  if (Rows.empty()) {
    Sizes.assign(1, D);
    return;
  }
  Sizes.assign(Rows.size(), 0);
  if (D == 0) return;

  // Lengths in pixels, scaled down when they do not fit.
  TTrackGroup lengths, percents, stars;
  for (size_t i = 0; i < Rows.size(); ++i) {
    TMeasure& m = Rows[i];
    m.Style = set.fStyle;  // the style object may have been replaced since parsing
    m.Parent = IsRows ? &set.InnerHeight : &set.InnerWidth;
    if (i < Shares.size() && Shares[i] > 0)
      stars.Add(i, Shares[i]);
    else if (m.fMUnit == muPercent && !m.GetAuto())
      percents.Add(i, std::max(0.0f, m.fValue));
    else
      lengths.Add(i, TrackPixels(m));
  }
  if (lengths.Sum > D) {
    ShareOut(Sizes, lengths.Index, lengths.Weight, D);
  } else {
    for (size_t k = 0; k < lengths.Index.size(); ++k)
      Sizes[lengths.Index[k]] = static_cast<int32_t>(lengths.Weight[k]);
  }
  const int32_t t = static_cast<int32_t>(std::min<double>(lengths.Sum, D));
  const int32_t left = D - t;

  if (stars.Index.empty()) {
    if (percents.Sum >= 1) {
      // Percentage tracks fill what the lengths leave, in proportion.
      ShareOut(Sizes, percents.Index, percents.Weight, left);
    } else {
      int32_t room = left;
      for (size_t k = 0; k < percents.Index.size(); ++k) {
        const int32_t px = std::min(room, RoundToInt(percents.Weight[k] * D / 100));
        Sizes[percents.Index[k]] = px;
        room -= px;
      }
    }
    return;
  }
  // Percentages of D, scaled down to what the lengths leave; the shares take the rest.
  const double wanted = percents.Sum * D / 100;
  ShareOut(Sizes, percents.Index, percents.Weight,
           static_cast<int32_t>(std::min<double>(RoundToInt(wanted), left)));
  int32_t rest = left;
  for (size_t i : percents.Index) rest -= Sizes[i];
  ShareOut(Sizes, stars.Index, stars.Weight, rest);
}

int32_t TFrameSetLayout::FrameIndex(TElement* Frame) {
  TElement& set = FrameSetElement();
  int32_t index = 0;
  for (int32_t i = 0; i < set.GetCount(); ++i) {
    TElement* child = set.E(i);
    if (!IsFrame(child)) continue;
    if (child == Frame) return index;
    ++index;
  }
  return -1;
}

int32_t TFrameSetLayout::FrameSize(TElement* Frame) {
  const int32_t i = FrameIndex(Frame);
  return i >= 0 && i < static_cast<int32_t>(Sizes.size()) ? Sizes[i] : 0;
}

int32_t TFrameSetLayout::FrameLeft(TElement* E) {
  const int32_t n = std::min<int32_t>(FrameIndex(E), static_cast<int32_t>(Sizes.size()));
  int32_t left = 0;
  for (int32_t i = 0; i < n; ++i) left += Sizes[i];
  return left;
}

void TFrameSetLayout::PrepareSizes() {
  TElement& set = FrameSetElement();
  const int32_t D = std::max(0, IsRows ? set.InnerHeight : set.InnerWidth);
  const size_t tracks = Rows.empty() ? 1 : Rows.size();
  if (SizedFor == D && Sizes.size() == tracks) return;
  if (!UserSized || SizedFor <= 0 || D == 0 || Sizes.size() != tracks) {
    CalcSizes();
    return;
  }
  std::vector<size_t> index(Sizes.size());
  std::vector<double> weight(Sizes.size());
  for (size_t i = 0; i < Sizes.size(); ++i) {
    index[i] = i;
    weight[i] = Sizes[i];
  }
  // The dragged sizes may not fill the old space (rounding, tracks that were
  // not asked to): keep the unused part unused.
  double used = 0;
  for (int32_t s : Sizes) used += s;
  ShareOut(Sizes, index, weight, RoundToInt(used * D / SizedFor));
  SizedFor = D;
}

void TFrameSetLayout::CalcFrameSet() {
  TElement& set = FrameSetElement();
  PrepareSizes();
  set.TElement::CalcInnerElements();
  if (IsRows) return;
  // The frames were moved side by side after the flow stacked them.
  int32_t right = 0, bottom = 0;
  for (int32_t i = 0; i < set.GetCount(); ++i) {
    TElement* child = set.E(i);
    if (!child->fStyle || child->fStyle->fDisplay == dsNone) continue;
    right = std::max(right, child->OuterRect.Right);
    bottom = std::max(bottom, child->OuterRect.Bottom);
  }
  set.ContentWidth = std::max(set.ContentWidth, right);
  set.ContentHeight = bottom;
  int32_t h = 0;
  if (!set.FixedHeight(h)) set.CalcHeight = set.OuterDeltaY() + bottom + set.InnerDeltaY();
}

TFrameSetLayout* ParentFrameSet(TElement& E) {
  if (!IsFrame(&E)) return nullptr;
  return dynamic_cast<TFrameSetLayout*>(E.GetParentElement());
}

bool FrameFixedWidth(TElement& Frame, int32_t& W) {
  TFrameSetLayout* set = ParentFrameSet(Frame);
  if (!set) return false;
  W = set->IsRows ? set->FrameSetElement().InnerWidth : set->FrameSize(&Frame);
  return true;
}

bool FrameFixedHeight(TElement& Frame, int32_t& h) {
  TFrameSetLayout* set = ParentFrameSet(Frame);
  if (!set) return false;
  h = set->IsRows ? set->FrameSize(&Frame) : set->FrameSetElement().InnerHeight;
  return true;
}

void PlaceFrame(TElement& Frame) {
  TFrameSetLayout* set = ParentFrameSet(Frame);
  if (!set || set->IsRows) return;
  const int32_t x = set->FrameLeft(&Frame);
  Frame.OuterRect = TRect{x, 0, x + Frame.OuterRect.Width(), Frame.OuterRect.Height()};
  Frame.CalcRects();
  if (Frame.SelfFlow) Frame.SelfFlow->R = Frame.InnerRect;
}
