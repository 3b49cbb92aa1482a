// The animation thread and the ticks it posts to the user-interface thread
// (here the test thread draining TUiQueue): starting on the first animation,
// repainting, dropping idle documents, hidden documents, documents and hosts
// destroyed mid-animation, tick procedures, and the elapsed time a tick
// passes on (with an injected clock). These tests also run under
// ThreadSanitizer (scripts/test.sh).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "animation_test_support.h"

namespace {

const char* ColourPage =
    "<style>#s {color: #000000} #s {transition: color 100ms} #s:hover {color: #0000ff}</style>"
    "<span id=s>x</span>";

// Runs posted ticks until Done holds or about five seconds have passed.
template <class F>
bool RunTicksUntil(F Done) {
  for (int i = 0; i < 500 && !Done(); ++i) {
    TUiQueue::Get().WaitPosted(std::chrono::milliseconds(10));
    TUiQueue::Get().RunPending();
  }
  return Done();
}

}  // namespace

TEST(AnimationThread, StartsOnTheFirstAnimationTicksToTheEndAndLetsTheDocumentGo) {
  TAnimDoc D(ColourPage);
  TElement* S = D.ById(u"s");
  D.SetState(S, pcHover, true);
  TAnimationThread* T = HtAnimationThreadIfRunning();
  ASSERT_NE(T, nullptr);
  EXPECT_TRUE(T->IsRegistered(D.Doc.get()));

  ASSERT_TRUE(RunTicksUntil([&] { return !T->IsRegistered(D.Doc.get()); }))
      << "a document with nothing left to do leaves the thread";
  EXPECT_EQ(S->fStyle->fTextColor, 0xFF0000FFu);
  EXPECT_GT(D.Repaints, 1) << "repainted while animating";
  EXPECT_FALSE(D.Doc->SubscribedtoAnimation);

  // Idle: no document, so no tick is posted any more.
  TUiQueue::Get().RunPending();
  const uint64_t Posted = T->PostedTicks();
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(T->PostedTicks(), Posted);
  EXPECT_EQ(TUiQueue::Get().Count(), 0u);

  // The next animation registers the document again.
  D.SetState(S, pcHover, false);
  EXPECT_TRUE(T->IsRegistered(D.Doc.get()));
  ASSERT_TRUE(RunTicksUntil([&] { return !T->IsRegistered(D.Doc.get()); }));
  EXPECT_EQ(S->fStyle->fTextColor, 0xFF000000u);
}

TEST(AnimationThread, ADocumentDestroyedMidAnimationIsNeverTouched) {
  auto D = std::make_unique<TAnimDoc>(ColourPage);
  THtDocument* Raw = D->Doc.get();
  D->SetState(D->ById(u"s"), pcHover, true);
  TAnimationThread* T = HtAnimationThreadIfRunning();
  ASSERT_NE(T, nullptr);
  ASSERT_TRUE(TUiQueue::Get().WaitPosted());
  // A tick is waiting in the event loop while the document goes.
  D.reset();
  EXPECT_FALSE(T->IsRegistered(Raw));
  TUiQueue::Get().RunPending();  // AddressSanitizer reports any touch
  // Nothing else is registered by this test, so the thread goes idle.
  EXPECT_TRUE(RunTicksUntil([&] { return T->DocCount() == 0; }));
}

TEST(AnimationThread, AHostClosedMidAnimationGetsNoRepaint) {
  // A host like the panel: owns the document, repaints through its callback.
  struct THost {
    std::unique_ptr<TAnimDoc> D = std::make_unique<TAnimDoc>(ColourPage);
    std::shared_ptr<int> Alive = std::make_shared<int>(0);
    int Repaints = 0;
    THost() {
      D->Doc->fOnRepaint = [this](TElement*) { ++Repaints; };
    }
  };
  auto H = std::make_unique<THost>();
  std::weak_ptr<int> Watch = H->Alive;
  H->D->SetState(H->D->ById(u"s"), pcHover, true);
  ASSERT_TRUE(RunTicksUntil([&] { return H->Repaints > 0; }));
  ASSERT_TRUE(TUiQueue::Get().WaitPosted());
  H.reset();  // closed with its animation half done and a tick pending
  EXPECT_TRUE(Watch.expired());
  TUiQueue::Get().RunPending();
  TAnimationThread* T = HtAnimationThreadIfRunning();
  EXPECT_TRUE(RunTicksUntil([&] { return T->DocCount() == 0; }));
}

TEST(AnimationThread, HiddenDocumentsWaitUnsteppedAndRepaintsComeWithRestyles) {
  TAnimDoc D(ColourPage);
  TElement* S = D.ById(u"s");
  D.SetState(S, pcHover, true);
  TAnimationThread* T = HtAnimationThreadIfRunning();
  D.Doc->Visible = false;
  D.Repaints = 0;
  T->Tick(10);
  T->Tick(10);
  EXPECT_EQ(S->fStyle->fTextColor, 0xFF000000u) << "not stepped while hidden";
  EXPECT_TRUE(T->IsRegistered(D.Doc.get())) << "its animation still waits";
  EXPECT_EQ(D.Repaints, 0);

  D.Doc->Visible = true;
  T->Tick(20);  // a colour's first step repeats its start
  T->Tick(20);
  EXPECT_NE(S->fStyle->fTextColor, 0xFF000000u);
  EXPECT_EQ(D.Repaints, 2);
  EXPECT_FALSE(D.Doc->fChanged) << "the colour step's restyle ran before the repaint";
  EXPECT_FALSE(D.Doc->NeedRepaint);
  T->Tick(1000);  // longer than what is left: finishes
  EXPECT_EQ(S->fStyle->fTextColor, 0xFF0000FFu);
  T->Tick(10);  // drops the finished animation (one more repaint, with a layout)
  T->Tick(10);  // nothing left: the document leaves
  EXPECT_FALSE(T->IsRegistered(D.Doc.get()));
}

TEST(AnimationThread, TicksPassTheElapsedClockTimeAndProceduresComeAndGo) {
  std::atomic<int64_t> Clock{1000};
  std::atomic<int> Posted{0};
  TAnimationThread T([&](std::function<void()>) { ++Posted; }, [&] { return Clock.load(); });

  struct TRec {
    std::vector<int32_t> Steps;
  } Rec;
  TAnimationProc Proc{
      [](void* Data, int32_t Step) { static_cast<TRec*>(Data)->Steps.push_back(Step); }, &Rec};
  Clock = 5000;  // idle time is not a step
  T.Subscribe(Proc);
  for (int i = 0; i < 500 && Posted == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(Posted.load(), 1) << "one tick at a time, until it has run";

  Clock = 5000 + 37;
  T.RunTick();
  Clock = 5000 + 40;
  T.RunTick();
  Clock = 5000 + 40 + 250;  // a slow tick passes the real time
  T.RunTick();
  EXPECT_EQ(Rec.Steps, (std::vector<int32_t>{47, 10, 250}));

  T.Unsubscribe(Proc);
  T.RunTick();
  EXPECT_EQ(Rec.Steps.size(), 3u);
}
