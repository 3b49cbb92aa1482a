// TMetaGraphics: a drawing interface that records every drawing operation instead
// of executing it, and replays the recording onto any canvas, at its own size
// (Play) or stretched (StretchDraw). Records copy what they need (paths, brushes,
// pens, text layouts, matrices) so a recording stays valid when the document
// changes; images are referenced, not copied. Dump() writes the recording as text,
// one line per operation, for tests that compare what was drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/brush.h"
#include "graphics/gp_graphics.h"
#include "graphics/matrix.h"
#include "graphics/path_data.h"

class TBitmap;
class TCanvas;
class TTextLayout;

class TMetaRec {
 public:
  TMetaRec() = default;
  virtual ~TMetaRec() = default;
  TMetaRec(const TMetaRec&) = delete;
  TMetaRec& operator=(const TMetaRec&) = delete;

  virtual void Draw(TCanvas* Canvas, double Scale) = 0;
  // The operation as one line of text (without the line break).
  virtual std::string Dump() const = 0;
};

// Which drawing primitive produced a path record; replay uses the same primitive
// so a replayed picture matches the direct one pixel for pixel.
enum TMetaShape : uint8_t { msPath, msRect, msRoundRect, msEllipse };

class TMetaPathRec : public TMetaRec {
 public:
  std::unique_ptr<TPathData> Path;  // owned copy
  TBrush B;                         // fill brush (Fill true)
  TStrokeBrush Pen;                 // stroke brush (Fill false)
  bool Fill = true;
  TMetaShape Shape = msPath;
  TRectF ShapeRect;  // for rectangles and ellipses
  float Radius = 0;  // for rounded rectangles

  void Draw(TCanvas* Canvas, double Scale) override;
  std::string Dump() const override;
};

class TMetaTextRec : public TMetaRec {
 public:
  std::unique_ptr<TTextLayout> Layout;  // owned, made for CanvasClass
  std::string CanvasClass;              // kind of canvas the layout belongs to

  // On a canvas of CanvasClass the stored layout is rendered; on any other kind a
  // temporary layout with the font size divided by Scale stands in for it.
  void Draw(TCanvas* Canvas, double Scale) override;
  std::string Dump() const override;
};

class TMetaMatrixRec : public TMetaRec {
 public:
  TMatrix M;
  bool Multiply = true;

  void Draw(TCanvas* Canvas, double Scale) override;
  std::string Dump() const override;
};

class TMetaImageRec : public TMetaRec {
 public:
  TBitmap* Image = nullptr;  // not owned: shared with the document's image cache
  TRectF RSource;
  TRectF RDest;
  float Opacity = 1;

  // Without interpolation exactly when RSource equals RDest.
  void Draw(TCanvas* Canvas, double Scale) override;
  std::string Dump() const override;
};

// The soft shadow of a square-cornered box (TGPGraphics::DrawShadow).
class TMetaShadowRec : public TMetaRec {
 public:
  TRectF R;
  float Radius = 0;
  float XOffset = 0;
  float YOffset = 0;
  float Blur = 0;
  uint32_t Color = 0;

  void Draw(TCanvas* Canvas, double Scale) override;
  std::string Dump() const override;
};

// Saved canvas states of one replay, so that a clip record and the record that
// ends it meet on the same canvas state.
struct TMetaReplayStates {
  std::vector<TCanvasSaveState> Saved;
};

// A clip: saves the canvas state and intersects the clip with R (Restore false),
// or goes back to the state of the matching clip (Restore true).
class TMetaClipRec : public TMetaRec {
 public:
  TRectF R;
  bool Restore = false;
  TMetaReplayStates* States = nullptr;  // the recorder's, not owned

  void Draw(TCanvas* Canvas, double Scale) override;
  std::string Dump() const override;
};

class TMetaGraphics : public TGPGraphics {
 public:
  // Canvas is used to prepare text layouts; it may be retargeted through
  // fCanvas.
  explicit TMetaGraphics(TCanvas* Canvas);
  ~TMetaGraphics() override;

  std::vector<std::unique_ptr<TMetaRec>> FList;  // the records, in drawing order

  using TGPGraphics::DrawRectangle;
  using TGPGraphics::FillRectangle;

  void DrawText(const std::u16string& Text, const TSRect& R, THtmlFont* Font, bool RTL) override;
  void FillPath(const TBrush& Brush, const TPathData& Path) override;
  void DrawPath(const TStrokeBrush& Pen, const TPathData& P) override;
  // Recorded only when R has a positive width and height.
  void DrawRectangle(const TStrokeBrush& Pen, const TRectF& R) override;
  // Recorded only when w and h are positive.
  void FillRectangle(const TBrush& Brush, float x, float y, float w, float h) override;
  // Recorded like the (x, y, w, h) form, so square backgrounds reach the pages too.
  void FillRectangle(const TBrush& Brush, const TRectF& R) override;
  void DrawEllipse(const TStrokeBrush& Pen, float x, float y, float rx, float ry) override;
  void FillEllipse(const TBrush& Brush, float x, float y, float rx, float ry) override;
  void DrawSimpleRoundRect(const TRectF& Rect, float radius, const TStrokeBrush& Pen) override;
  void DrawImage(TBitmap* G, const TRectF& R, float x, float y, float w, float h, int32_t xunit,
                 float opacity) override;
  void DrawShadow(const TRectF& R, float Radius, float XOffset, float YOffset, float Blur,
                  uint32_t ShadowColor) override;
  void ApplyMatrix(const TMatrix& M, bool Multiply) override;
  // Clips are recorded too, so a page never shows what a clipped box hides.
  // The returned state is a count of open clips, not a canvas state.
  TCanvasSaveState SetClip(const TRectF& R) override;
  void ResetClip(const TCanvasSaveState& State) override;
  // Replays every record in order at scale 1.
  void Play(TCanvas* ACanvas) override;

  // Replays the recording scaled by DestRect's width / SourceW in both directions,
  // drawn from the canvas origin (DestRect's left and top are not applied); the
  // canvas state is saved before and restored after. SourceH is not used.
  void StretchDraw(TCanvas* ACanvas, const TRectF& DestRect, float SourceW, float SourceH);

  int32_t Count() const { return static_cast<int32_t>(FList.size()); }
  // Every record as one line ending in '\n' (UTF-8); numbers with at most three
  // decimals, colours as #AARRGGBB.
  std::string Dump() const;

 private:
  void AddPath(std::unique_ptr<TMetaPathRec> Rec);
  // Runs every record at Scale; clips left open by a record that raised are
  // closed again.
  void Replay(TCanvas* ACanvas, double Scale);

  TMetaReplayStates fStates;
  int32_t fOpenClips = 0;  // recorded clips not yet reset
};
