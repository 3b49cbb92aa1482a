// Canvas on a QPainter: either a host's active painter (a widget's paint event, a
// printer) or a painter of its own on a QImage, opened when drawing starts.
#pragma once

#include <memory>

#include "graphics/canvas.h"

class QImage;
class QPainter;

class TQtCanvas : public TCanvas {
 public:
  // Draws through Painter, which must be active for the canvas's whole use.
  explicit TQtCanvas(QPainter* Painter);
  // Draws on Image (which must outlive the canvas) with a painter of its own.
  explicit TQtCanvas(QImage* Image);
  ~TQtCanvas() override;

  // The active painter; on an image this begins the scene when needed.
  QPainter* Painter();
  bool InScene() const;

  std::string_view CanvasKind() const override { return "qt"; }
  int32_t Width() const override;
  int32_t Height() const override;
  bool BeginScene() override;
  void EndScene() override;

  void FillPath(const TPathData& Path, float Opacity, const TBrush& Brush) override;
  void DrawPath(const TPathData& Path, float Opacity, const TStrokeBrush& Pen) override;
  void FillRect(const TRectF& R, float XRadius, float YRadius, float Opacity,
                const TBrush& Brush) override;
  void DrawRect(const TRectF& R, float XRadius, float YRadius, float Opacity,
                const TStrokeBrush& Pen) override;
  void FillEllipse(const TRectF& R, float Opacity, const TBrush& Brush) override;
  void DrawEllipse(const TRectF& R, float Opacity, const TStrokeBrush& Pen) override;
  void DrawLine(const TPointF& P1, const TPointF& P2, float Opacity,
                const TStrokeBrush& Pen) override;
  void DrawBitmap(TBitmap& Bitmap, const TRectF& SrcRect, const TRectF& DstRect, float Opacity,
                  bool HighSpeed) override;
  void DrawTextLayout(TTextLayout& Layout, float Opacity) override;
  void Clear(uint32_t Color) override;
  void ClearRect(const TRectF& R, uint32_t Color) override;

  TMatrix GetMatrix() const override;
  void SetMatrix(const TMatrix& M) override;
  void MultiplyMatrix(const TMatrix& M) override;
  TCanvasSaveState SaveState() override;
  void RestoreState(const TCanvasSaveState& State) override;
  void IntersectClipRect(const TRectF& R) override;
  void ExcludeClipRect(const TRectF& R) override;
  bool PtInPath(const TPointF& P, const TPathData& Path) const override;
  std::unique_ptr<TTextLayout> CreateTextLayout() override;

 private:
  QImage* fImage = nullptr;
  QPainter* fPainter = nullptr;
  std::unique_ptr<QPainter> fOwnPainter;
  int32_t fDepth = 0;  // saves made through SaveState and not yet restored
};
