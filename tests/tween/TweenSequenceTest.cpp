/*
 * Checks how a tween sequence lays pieces, gaps and callbacks on one timeline and plays them as a
 * unit. Each test builds a sequence through the fixture's tweens, moves time on with Play, then
 * compares positions, handle states and the strings gathered in calls. The slides are linear, so
 * an expected x can be worked out from the share of time played. Pieces are handed over before the
 * first Play, since a sequence that has begun takes no more. The later tests cover who controls a
 * piece: kill, completion, a destroyed target and refused pieces.
 */
#include "tween/TweenFixture.h"

using namespace Engine;
using Engine::Testing::TweenFixture;

namespace {

class TweenSequenceTest : public TweenFixture {
protected:
    Transform& Make(const char* name) { return world.CreateObject(name).GetTransform(); }
    // Linear easing keeps the sums simple: a slide from 0 to 10 over 1 s stands at 5 after 0.5 s.
    // The start is not given here; it is the position found when the piece begins.
    Tween Slide(Transform& t, float to, float duration) {
        return tweens.Move(t, {to, 0, 0}, duration).SetEase(Ease::Linear);
    }
    // The text is captured by copy, so the callback may run long after the argument is gone. The
    // entry lands in the shared calls list, whose order the tests compare.
    std::function<void()> Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

TEST_F(TweenSequenceTest, AppendJoinInsertAndIntervalsLayOutTime) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    Transform& c = Make("C");
    Transform& d = Make("D");
    TweenSequence seq = tweens.Sequence();
    seq.Append(Slide(a, 10, 1))    // 0 .. 1
        .Join(Slide(b, 10, 0.5f))  // 0 .. 0.5
        .AppendInterval(0.5f)      // 1 .. 1.5 nothing
        .Append(Slide(c, 10, 1))   // 1.5 .. 2.5
        .Insert(0.25f, Slide(d, 10, 0.5f));
    // The end of the last piece counts, not the sum of all: c runs from 1.5 to 2.5, while b and d
    // overlap a and add nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

    Play(0.5f);
    EXPECT_NEAR(a.Position().x, 5, 1e-3f);
    EXPECT_NEAR(b.Position().x, 10, 1e-3f);
    EXPECT_NEAR(d.Position().x, 5, 1e-3f);
    Play(0.75f);
    // At 1.25 s the sequence is inside the gap from 1 to 1.5, so c has not been written yet and
    // can still be moved by hand.
    EXPECT_FLOAT_EQ(c.Position().x, 0);
    c.SetPosition({6, 0, 0});  // a piece reads its start when the sequence reaches it
    Play(0.75f);
    // At 2 s c is half way from 6 to 10, which is 8. A start read when the sequence was built
    // would give 5.
    EXPECT_NEAR(c.Position().x, 8, 1e-3f);
    Play(0.5f);
    EXPECT_FLOAT_EQ(c.Position().x, 10);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, PrependPutsPiecesFirst) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    TweenSequence seq = tweens.Sequence();
    seq.Append(Slide(a, 10, 1)).Prepend(Slide(b, 10, 0.5f)).PrependInterval(0.5f);
    // Each prepend shifts what is already there. b first pushes a to 0.5 .. 1.5, then the interval
    // pushes b to 0.5 .. 1 and a to 1 .. 2. So 0.75 s is the middle of b and 1.5 s the middle of
    // a.
    EXPECT_FLOAT_EQ(seq.Duration(), 2);
    Play(0.75f);
    EXPECT_NEAR(b.Position().x, 5, 1e-3f);
    EXPECT_FLOAT_EQ(a.Position().x, 0);
    Play(0.75f);
    EXPECT_NEAR(a.Position().x, 5, 1e-3f);
}

TEST_F(TweenSequenceTest, CallbacksRunInTimeOrder) {
    tweens.Sequence()
        .AppendCallback(Note("begin"))
        .Append(Slide(transform, 10, 1).OnComplete(Note("slid")))
        .AppendCallback(Note("end"))
        .InsertCallback(0.5f, Note("half"))
        .OnComplete(Note("done"));
    Play(0.25f);
    EXPECT_EQ(calls, std::vector<std::string>{"begin"});
    Play(1);
    // The slide's completion and the "end" callback both fall at 1 s. The piece finishes first,
    // then the callback placed after it, and the sequence's own completion comes last.
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "half", "slid", "end", "done"}));
}

TEST_F(TweenSequenceTest, RestartLoopsReplayFromTheStartValues) {
    // A looping gesture: show, move across, hide and put back, again and again.
    int shown = 0, slid = 0;
    TweenSequence seq = tweens.Sequence();
    seq.AppendCallback([&] { ++shown; })
        .Append(Slide(transform, 10, 1).OnComplete([&] { ++slid; }))
        .AppendCallback([&] {
            transform.SetPosition({-5, 0, 0});
        })
        .SetLoops(-1);
    Play(1.5f);
    EXPECT_NEAR(X(), 5, 1e-3f);  // back at the start read the first time, not at -5
    Play(2);
    // After 3.5 s of 1 s loops the fourth loop has begun but its slide has not ended, hence four
    // shows and three completed slides.
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(slid, 3);
    EXPECT_TRUE(seq.IsPlaying());
}

TEST_F(TweenSequenceTest, EndlessShakeSwingsBetweenItsAngles) {
    const Quat origin = Quat::FromZ(0);
    TweenSequence shake = tweens.Sequence();
    shake.Append(tweens.Rotate(transform, origin * Quat::FromZ(3), 0.1f))
        .Append(tweens.Rotate(transform, origin * Quat::FromZ(-3), 0.1f))
        .SetLoops(-1, LoopType::Restart);
    Play(0.3f);  // second loop, first swing done
    EXPECT_NEAR(transform.Rotation().ZAngle(), 3, 1e-3f);
    Play(0.05f);  // half way through the back swing, eased out-quad
    // Out-quad covers 0.75 of the way at half time, so the swing from 3 to -3 stands at 3 - 6 *
    // 0.75 = -1.5.
    EXPECT_NEAR(transform.Rotation().ZAngle(), -1.5f, 1e-2f);

    // Stopping the transform's tweens leaves the shake, which belongs to its sequence.
    EXPECT_EQ(tweens.Kill(transform), 0);
    EXPECT_TRUE(shake.IsPlaying());
    shake.Kill();
    const float angle = transform.Rotation().ZAngle();
    Play(0.2f);
    EXPECT_FLOAT_EQ(transform.Rotation().ZAngle(), angle);
}

TEST_F(TweenSequenceTest, YoyoPlaysThePiecesBack) {
    TweenSequence seq = tweens.Sequence();
    seq.Append(Slide(transform, 10, 1)).InsertCallback(0.5f, Note("half")).SetLoops(2, LoopType::Yoyo);
    Play(1.5f);
    EXPECT_NEAR(X(), 5, 1e-3f);
    Play(0.5f);
    EXPECT_FLOAT_EQ(X(), 0);
    // The callback at 0.5 s is passed twice, once forwards and once at 1.5 s on the way back.
    EXPECT_EQ(calls, (std::vector<std::string>{"half", "half"}));
}

TEST_F(TweenSequenceTest, NestedSequencePlaysInsideItsParent) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    TweenSequence inner = tweens.Sequence();
    inner.Append(Slide(a, 10, 0.5f)).Append(Slide(b, 10, 0.5f));
    TweenSequence outer = tweens.Sequence();
    outer.AppendInterval(0.5f).Append(inner);
    // The inner sequence counts as one piece of 1 s after the 0.5 s gap. At 1.25 s its own time is
    // 0.75, so a has ended and b is half way.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    Play(1.25f);
    EXPECT_FLOAT_EQ(a.Position().x, 10);
    EXPECT_NEAR(b.Position().x, 5, 1e-3f);
}

TEST_F(TweenSequenceTest, KillingTheSequenceEndsItsPiecesWithoutCompletion) {
    Tween piece = Slide(transform, 10, 1).OnComplete(Note("piece"));
    TweenSequence seq = tweens.Sequence();
    seq.Append(piece).OnComplete(Note("seq"));
    Play(0.5f);
    piece.Kill();  // a piece is the sequence's to control
    EXPECT_TRUE(piece.IsActive());
    seq.Kill();
    Play(1);
    EXPECT_FALSE(piece.IsActive());
    EXPECT_TRUE(calls.empty());
    EXPECT_NEAR(X(), 5, 1e-3f);
}

TEST_F(TweenSequenceTest, CompletingRunsWhatIsLeft) {
    tweens.Sequence()
        .Append(Slide(transform, 10, 1))
        .AppendCallback(Note("end"))
        .SetTarget(object)
        .OnComplete(Note("done"));
    Play(0.25f);
    // The target set on the sequence itself is what lets Kill find it. Completing jumps the slide
    // to its end and still runs the callback that was ahead, before the sequence's completion.
    EXPECT_EQ(tweens.Kill(object, true), 1);
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_EQ(calls, (std::vector<std::string>{"end", "done"}));
}

TEST_F(TweenSequenceTest, DestroyedPieceTargetKillsTheSequenceSilently) {
    Transform& hand = Make("Hand");
    TweenSequence seq = tweens.Sequence();
    seq.Append(Slide(hand, 10, 1)).AppendCallback(Note("end")).OnComplete(Note("done"));
    Play(0.5f);
    hand.Owner().Destroy();
    Play(1);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(calls.empty());
}

TEST_F(TweenSequenceTest, OnlyFreshPiecesJoinAndOnlyFreshSequencesTakeThem) {
    Tween played = Slide(transform, 10, 1);
    Play(0.1f);
    TweenSequence seq = tweens.Sequence();
    seq.AppendInterval(1).Append(played);
    // The refused tween leaves the length at 1 and keeps running by itself, having already played
    // 0.1 s.
    EXPECT_FLOAT_EQ(seq.Duration(), 1);
    EXPECT_TRUE(played.IsPlaying());

    Play(0.1f);
    Tween late = Slide(Make("Late"), 10, 1);
    seq.Append(late);  // the sequence has played: refused, the tween plays on its own
    EXPECT_FLOAT_EQ(seq.Duration(), 1);
    Play(0.1f);
    EXPECT_TRUE(late.IsPlaying());
}

TEST_F(TweenSequenceTest, PhysicsSequenceAdvancesInSteps) {
    tweens.Sequence().Append(Slide(transform, 1, 1)).SetUpdate(TweenUpdate::Physics);
    world.Frame(0.01f);
    EXPECT_FLOAT_EQ(X(), 0);
    world.FixedStep();
    // One physics step is 0.02 s, which moves a slide of 1 unit in 1 s by 0.02; the frame before
    // it moved nothing.
    EXPECT_NEAR(X(), 0.02f, 1e-5f);
}

}  // namespace
