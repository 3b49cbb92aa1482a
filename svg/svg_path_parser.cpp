#include "svg/svg_path_parser.h"

#include <cmath>
#include <numbers>

#include "graphics/path_data.h"

namespace {

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

bool IsCommand(char16_t c) {
  switch (c) {
    case u'M': case u'm': case u'L': case u'l': case u'H': case u'h': case u'V': case u'v':
    case u'C': case u'c': case u'S': case u's': case u'Q': case u'q': case u'T': case u't':
    case u'A': case u'a': case u'Z': case u'z':
      return true;
    default:
      return false;
  }
}

// A cursor over the path text with the number grammar of path data: a sign,
// digits with an optional fraction, an optional exponent; blanks and at most
// one comma between numbers.
class TPathScanner {
 public:
  explicit TPathScanner(std::u16string_view s) : s(s) {}

  void SkipBlanks() {
    while (p < s.size() && IsBlank(s[p])) ++p;
  }
  void SkipSeparator() {
    SkipBlanks();
    if (p < s.size() && s[p] == u',') {
      ++p;
      SkipBlanks();
    }
  }
  bool AtEnd() const { return p >= s.size(); }
  char16_t Peek() const { return p < s.size() ? s[p] : u'\0'; }
  void Skip() { ++p; }
  // Whether a number can start here (after separators).
  bool AtNumber() {
    SkipSeparator();
    const char16_t c = Peek();
    return IsDigit(c) || c == u'.' || c == u'-' || c == u'+';
  }

  bool ReadNumber(double& V) {
    SkipSeparator();
    const size_t start = p;
    std::string text;  // ASCII copy for strtod, which then reads no locale
    auto take = [&] { text += static_cast<char>(s[p++]); };
    if (p < s.size() && (s[p] == u'+' || s[p] == u'-')) take();
    bool digits = false;
    while (p < s.size() && IsDigit(s[p])) take(), digits = true;
    if (p < s.size() && s[p] == u'.') {
      take();
      while (p < s.size() && IsDigit(s[p])) take(), digits = true;
    }
    if (!digits) {
      p = start;
      return false;
    }
    if (p < s.size() && (s[p] == u'e' || s[p] == u'E')) {
      // An exponent needs digits; "2em" is 2 followed by junk.
      size_t q = p + 1;
      if (q < s.size() && (s[q] == u'+' || s[q] == u'-')) ++q;
      if (q < s.size() && IsDigit(s[q])) {
        while (p < q) take();
        while (p < s.size() && IsDigit(s[p])) take();
      }
    }
    V = std::strtod(text.c_str(), nullptr);
    return std::isfinite(V) && std::fabs(V) <= MaxPathCoordinate;
  }

  // An arc flag is a single 0 or 1, so "a1 1 0 011 1" holds flags 0 and 1.
  bool ReadFlag(bool& F) {
    SkipSeparator();
    if (Peek() != u'0' && Peek() != u'1') return false;
    F = Peek() == u'1';
    ++p;
    return true;
  }

 private:
  std::u16string_view s;
  size_t p = 0;
};

struct TPt {
  double X = 0, Y = 0;
};

TPointF F(const TPt& P) {
  return TPointF{static_cast<float>(P.X), static_cast<float>(P.Y)};
}

// The elliptical arc from P0 to P1 as cubic segments of at most 90 degrees,
// by the endpoint-to-centre conversion of the path data grammar; radii too
// small to reach are scaled up, a zero radius draws a straight line.
void AddArc(TPathData& Path, TPt P0, double rx, double ry, double XRotDeg, bool Large,
            bool Sweep, TPt P1) {
  if (P0.X == P1.X && P0.Y == P1.Y) return;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx == 0 || ry == 0) {
    Path.LineTo(F(P1));
    return;
  }
  const double phi = XRotDeg * std::numbers::pi / 180;
  const double c = std::cos(phi), s = std::sin(phi);
  const double dx = (P0.X - P1.X) / 2, dy = (P0.Y - P1.Y) / 2;
  const double x1 = c * dx + s * dy, y1 = -s * dx + c * dy;
  const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  double k = den > 0 && num > 0 ? std::sqrt(num / den) : 0;
  if (Large == Sweep) k = -k;
  const double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
  const double cx = c * cx1 - s * cy1 + (P0.X + P1.X) / 2;
  const double cy = s * cx1 + c * cy1 + (P0.Y + P1.Y) / 2;
  auto angle = [](double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  };
  const double theta1 = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
  double delta = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
  if (!Sweep && delta > 0) delta -= 2 * std::numbers::pi;
  if (Sweep && delta < 0) delta += 2 * std::numbers::pi;

  const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(delta) / (std::numbers::pi / 2) - 1e-9)));
  const double step = delta / n;
  const double t = 4.0 / 3.0 * std::tan(step / 4);
  auto point = [&](double a) {
    return TPt{cx + rx * std::cos(a) * c - ry * std::sin(a) * s,
               cy + rx * std::cos(a) * s + ry * std::sin(a) * c};
  };
  auto deriv = [&](double a) {
    return TPt{-rx * std::sin(a) * c - ry * std::cos(a) * s,
               -rx * std::sin(a) * s + ry * std::cos(a) * c};
  };
  double a = theta1;
  for (int i = 0; i < n; ++i) {
    const double b = a + step;
    const TPt pa = point(a), da = deriv(a), db = deriv(b);
    // The last end point is the given one exactly, so a closing segment meets it.
    const TPt pb = i == n - 1 ? P1 : point(b);
    Path.CurveTo(F(TPt{pa.X + t * da.X, pa.Y + t * da.Y}),
                 F(TPt{pb.X - t * db.X, pb.Y - t * db.Y}), F(pb));
    a = b;
  }
}

// The parse state: the current point, the start of the figure and the control
// point the smooth forms reflect.
class TPathBuilder {
 public:
  TPathBuilder(std::u16string_view D, TPathData& Path) : sc(D), Path(Path) {}

  bool Run() {
    sc.SkipBlanks();
    if (sc.AtEnd()) return true;
    // Path data must start with a moveto.
    if (sc.Peek() != u'M' && sc.Peek() != u'm') return false;
    while (true) {
      sc.SkipBlanks();
      if (sc.AtEnd()) return true;
      const char16_t c = sc.Peek();
      if (!IsCommand(c)) return false;
      sc.Skip();
      if (!Command(c)) return false;
    }
  }

 private:
  TPathScanner sc;
  TPathData& Path;
  TPt Cur, Start, LastCtrl;
  char16_t LastCmd = 0;  // upper-case kind of the previous segment
  int32_t Segments = 0;

  bool Count() { return ++Segments <= MaxPathSegments; }

  bool Read(double& V) { return sc.ReadNumber(V); }
  bool ReadPoint(bool Rel, TPt& P) {
    double x, y;
    if (!Read(x) || !Read(y)) return false;
    P = Rel ? TPt{Cur.X + x, Cur.Y + y} : TPt{x, y};
    return true;
  }

  // One command letter and every parameter group after it (implicit repeats).
  bool Command(char16_t c) {
    const bool Rel = c >= u'a';
    const char16_t K = Rel ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
    if (K == u'Z') {
      if (!Count()) return false;
      Path.ClosePath();
      Cur = Start;
      LastCmd = K;
      return true;
    }
    bool First = true;
    do {
      if (!Count() || !Segment(K, Rel, First)) return false;
      First = false;
    } while (sc.AtNumber());
    return true;
  }

  bool Segment(char16_t K, bool Rel, bool First) {
    TPt P, C1, C2;
    switch (K) {
      case u'M':
        if (!ReadPoint(Rel, P)) return false;
        if (First) {
          Path.MoveTo(F(P));
          Start = P;
        } else {
          Path.LineTo(F(P));  // pairs after the first are linetos
        }
        break;
      case u'L':
        if (!ReadPoint(Rel, P)) return false;
        Path.LineTo(F(P));
        break;
      case u'H': {
        double x;
        if (!Read(x)) return false;
        P = TPt{Rel ? Cur.X + x : x, Cur.Y};
        Path.LineTo(F(P));
        break;
      }
      case u'V': {
        double y;
        if (!Read(y)) return false;
        P = TPt{Cur.X, Rel ? Cur.Y + y : y};
        Path.LineTo(F(P));
        break;
      }
      case u'C':
        if (!ReadPoint(Rel, C1) || !ReadPoint(Rel, C2) || !ReadPoint(Rel, P)) return false;
        Path.CurveTo(F(C1), F(C2), F(P));
        LastCtrl = C2;
        break;
      case u'S':
        C1 = LastCmd == u'C' || LastCmd == u'S' ? Reflect() : Cur;
        if (!ReadPoint(Rel, C2) || !ReadPoint(Rel, P)) return false;
        Path.CurveTo(F(C1), F(C2), F(P));
        LastCtrl = C2;
        break;
      case u'Q':
        if (!ReadPoint(Rel, C1) || !ReadPoint(Rel, P)) return false;
        Path.QuadCurveTo(F(C1), F(P));
        LastCtrl = C1;
        break;
      case u'T':
        C1 = LastCmd == u'Q' || LastCmd == u'T' ? Reflect() : Cur;
        if (!ReadPoint(Rel, P)) return false;
        Path.QuadCurveTo(F(C1), F(P));
        LastCtrl = C1;
        break;
      case u'A': {
        double rx, ry, rot;
        bool Large, Sweep;
        if (!Read(rx) || !Read(ry) || !Read(rot) || !sc.ReadFlag(Large) || !sc.ReadFlag(Sweep) ||
            !ReadPoint(Rel, P))
          return false;
        AddArc(Path, Cur, rx, ry, rot, Large, Sweep, P);
        if (Path.IsEmpty()) Path.MoveTo(F(Cur));  // a degenerate arc still moves on
        break;
      }
      default:
        return false;
    }
    Cur = P;
    // "M x y" followed by implicit pairs acts as lineto for smoothing purposes.
    LastCmd = K == u'M' && !First ? u'L' : K;
    return true;
  }

  TPt Reflect() const { return TPt{2 * Cur.X - LastCtrl.X, 2 * Cur.Y - LastCtrl.Y}; }
};

}  // namespace

int32_t ReadSVGNumbers(std::u16string_view Text, double* Values, int32_t Count) {
  TPathScanner sc(Text);
  int32_t n = 0;
  while (n < Count && sc.ReadNumber(Values[n])) ++n;
  return n;
}

bool ParseSVGPath(std::u16string_view D, TPathData& Path) {
  return TPathBuilder(D, Path).Run();
}
