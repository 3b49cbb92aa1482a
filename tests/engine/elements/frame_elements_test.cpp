// Frame sets: track sizes from "rows" and "cols", the frames a set sizes, and
// frames outside any set.
#include "engine/elements/frame_elements.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "tests/engine/laid_out_document.h"

namespace {

TFrameSetElement& Set(TLaidOut& L) {
  auto* set = dynamic_cast<TFrameSetElement*>(&L.Id(u"s"));
  if (!set) throw std::runtime_error("#s is no frame set");
  return *set;
}

std::u16string U16(const std::string& S) {
  return std::u16string(S.begin(), S.end());
}

TEST(FrameSetTracks, SizesFollowLengthsPercentagesAndShares) {
  struct TCase {
    const char* Attr;  // rows="..." or cols="..."
    int32_t D;         // the set's inner size along its axis
    std::vector<int32_t> Sizes;
  };
  const TCase Cases[] = {
      {"cols=\"25%,75%\"", 400, {100, 300}},
      {"cols=\"100,50%,50%\"", 500, {100, 200, 200}},
      {"rows=\"300,300\"", 400, {200, 200}},  // scaled down to fit
      {"rows=\"100,*,2*\"", 600, {100, 167, 333}},
      {"cols=\"10%,*\"", 500, {50, 450}},
      {"cols=\"*,*,*\"", 100, {33, 34, 33}},  // rounded on the running sum
      {"cols=\"100,100\"", 400, {100, 100}},  // lengths that leave room keep their size
      {"cols=\"0.5%,100\"", 400, {2, 100}},   // under 1% in all: a plain percentage
      // Faults mended: never more than the space, never negative.
      {"cols=\"400,50%\"", 400, {400, 0}},
      {"cols=\"-100,200,*\"", 400, {0, 200, 200}},
      {"cols=\"60%,60%,*\"", 400, {200, 200, 0}},
      {"cols=\"99999999999,1\"", 400, {400, 0}},
      {"cols=\"-5*,*\"", 400, {0, 400}},
      {"cols=\"\"", 400, {400}},  // no tracks: one of the whole size
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Attr) + " in " + std::to_string(C.D));
    const bool rows = std::string(C.Attr).starts_with("rows");
    const std::string size = rows ? "height: " + std::to_string(C.D) + "px; width: 300px"
                                  : "width: " + std::to_string(C.D) + "px; height: 50px";
    std::string frames;
    for (size_t i = 0; i < C.Sizes.size(); ++i) frames += "<frame>";
    TLaidOut L(U16("<frameset id=s " + std::string(C.Attr) + " style='" + size + "'>" + frames +
                   "</frameset>"),
               800, 700);
    TFrameSetElement& set = Set(L);
    EXPECT_EQ(set.IsRows, rows);
    EXPECT_EQ(set.Sizes, C.Sizes);
    EXPECT_LE(std::accumulate(set.Sizes.begin(), set.Sizes.end(), 0), C.D);
  }
}

TEST(FrameSetTracks, HundredsOfTracksAndAStrayParenthesisLayOut) {
  std::string many;
  for (int i = 0; i < 5000; ++i) many += i ? ",1*" : "1*";
  TLaidOut L(U16("<frameset id=s cols='" + many +
                 "' style='width: 400px'><frame id=a><frame id=b>"
                 "</frameset><frameset id=t cols='(100,)50,(' style='width: 400px'></frameset>"));
  TFrameSetElement& set = Set(L);
  // Reading stops at the limit; every track is 0 or 1 pixel and all fill the set.
  ASSERT_EQ(set.Sizes.size(), static_cast<size_t>(MaxFrameTracks));
  EXPECT_EQ(std::accumulate(set.Sizes.begin(), set.Sizes.end(), 0), 400);
  for (int32_t s : set.Sizes) EXPECT_TRUE(s == 0 || s == 1) << s;
  EXPECT_EQ(L.Box(u"b").Left, L.Box(u"a").Right);
  auto* stray = dynamic_cast<TFrameSetElement*>(&L.Id(u"t"));
  ASSERT_NE(stray, nullptr);
  EXPECT_EQ(stray->Sizes, (std::vector<int32_t>{100, 50}));
}

TEST(FrameSetTracks, ASetLaidOutAtZeroSizeSizesItsTracksOnceItHasRoom) {
  TLaidOut L(
      u"<style>body {margin: 0}</style><frameset id=s rows='50%,50%'><frame id=a>"
      u"<frame id=b></frameset>",
      400, 0);
  EXPECT_EQ(Set(L).Sizes, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(L.Box(u"a").Height(), 0);
  L.Layout(400, 300);
  EXPECT_EQ(Set(L).Sizes, (std::vector<int32_t>{150, 150}));
  EXPECT_EQ(L.Box(u"b"), (TRect{0, 150, 400, 300}));
}

TEST(FrameSetTracks, FramesAreCountedAmongTheChildrenThatAreFrames) {
  TLaidOut L(
      u"<frameset id=s cols='100,200'><frame id=a src='one.html'><div id=d></div>"
      u"<frame id=b><frame id=c></frameset><frame id=f src='x.html' "
      u"style='width: 50px; height: 20px'>");
  TFrameSetElement& set = Set(L);
  TElement& a = L.Id(u"a");
  TElement& b = L.Id(u"b");
  TElement& c = L.Id(u"c");
  TElement& f = L.Id(u"f");
  EXPECT_EQ(set.FrameIndex(&a), 0);
  EXPECT_EQ(set.FrameIndex(&L.Id(u"d")), -1);
  EXPECT_EQ(set.FrameIndex(&b), 1);
  EXPECT_EQ(set.FrameSize(&b), 200);
  EXPECT_EQ(set.FrameLeft(&b), 100);
  // A frame beyond the tracks has none: 0 wide.
  EXPECT_EQ(set.FrameSize(&c), 0);
  EXPECT_EQ(set.FrameSize(&f), 0);
  EXPECT_EQ(L.Box(u"b").Left, 100);
  EXPECT_EQ(L.Box(u"c").Width(), 0);
  // The address is the frame's content; frames resize along the set's axis.
  EXPECT_EQ(a.fContent, u"one.html");
  EXPECT_EQ(a.fStyle->Resize, erHorizontal);
  // Outside a set: an ordinary block with its own size and no resizing.
  EXPECT_EQ(f.fContent, u"x.html");
  EXPECT_EQ(L.Box(u"f").Width(), 50);
  EXPECT_EQ(L.Box(u"f").Height(), 20);
  EXPECT_EQ(f.fStyle->Resize, erNone);
}

}  // namespace
