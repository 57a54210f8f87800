/*
 * Moves values between tween records and the things they animate, and does the arithmetic between
 * start and end. Everything passes through TweenValue, and the record's kind decides how its
 * numbers are understood: as vectors, quaternions, angles about z, or values behind a getter and
 * setter. Resolving an end turns what was asked for into the end that interpolation then uses as
 * it stands. Sequences have no value of their own, so reading one gives a default value and
 * writing one does nothing.
 */
#include "engine/anim/tween/TweenAccess.h"

#include "engine/Transform.h"

namespace Engine {

namespace {

bool IsQuaternion(TweenKind kind) {
    return kind == TweenKind::Rotation || kind == TweenKind::LocalRotation;
}
bool IsAngle(TweenKind kind) {
    return kind == TweenKind::RotationZ || kind == TweenKind::LocalRotationZ;
}

}  // namespace

TweenValue ReadTweenValue(const TweenRecord& r) {
    // A raw pointer that the transform kinds dereference unchecked, so the transform must still be
    // alive. Value and Sequence do not use it.
    const Transform* t = r.Written;
    switch (r.Kind) {
        case TweenKind::Position:
            return ToTweenValue(t->Position());
        case TweenKind::LocalPosition:
            return ToTweenValue(t->LocalPosition());
        case TweenKind::Rotation:
            return ToTweenValue(t->Rotation());
        case TweenKind::LocalRotation:
            return ToTweenValue(t->LocalRotation());
        case TweenKind::RotationZ:
            return ToTweenValue(t->Rotation().ZAngle());
        case TweenKind::LocalRotationZ:
            return ToTweenValue(t->LocalRotation().ZAngle());
        case TweenKind::Scale:
            return ToTweenValue(t->LocalScale());
        case TweenKind::Value:
            // Without a getter the stored start stands in for the current value.
            return r.Get ? r.Get() : r.Start;
        case TweenKind::Sequence:
            break;
    }
    return {};
}

void WriteTweenValue(const TweenRecord& r, const TweenValue& v) {
    Transform* t = r.Written;
    switch (r.Kind) {
        case TweenKind::Position:
            return t->SetPosition(FromTweenValue<Vec3>(v));
        case TweenKind::LocalPosition:
            return t->SetLocalPosition(FromTweenValue<Vec3>(v));
        case TweenKind::Rotation:
            // Brings the quaternion back to unit length, which interpolation and products can lose
            // through rounding.
            return t->SetRotation(FromTweenValue<Quat>(v).Normalized());
        case TweenKind::LocalRotation:
            return t->SetLocalRotation(FromTweenValue<Quat>(v).Normalized());
        case TweenKind::RotationZ:
            // Replaces the whole rotation, so a tilt about x or y is not kept.
            return t->SetRotation(Quat::FromZ(v.v[0]));
        case TweenKind::LocalRotationZ:
            return t->SetLocalRotation(Quat::FromZ(v.v[0]));
        case TweenKind::Scale:
            return t->SetLocalScale(FromTweenValue<Vec3>(v));
        case TweenKind::Value:
            if (r.Set) r.Set(v);
            return;
        case TweenKind::Sequence:
            return;
    }
}

TweenValue InterpolateTween(const TweenRecord& r, float eased) {
    if (IsQuaternion(r.Kind))
        return ToTweenValue(Quat::Slerp(FromTweenValue<Quat>(r.Start), FromTweenValue<Quat>(r.End), eased));
    // Angles are blended as plain numbers, which is why ResolveTweenEnd has to choose the
    // direction beforehand.
    return LerpTweenValue(r.Start, r.End, eased);
}

TweenValue ResolveTweenEnd(const TweenRecord& r, const TweenValue& start, const TweenValue& end) {
    // Tested before the angle case, so a relative angle is not shortened: an offset of 720 from 0
    // stays 720 and makes two full turns.
    if (r.Relative) {
        if (IsQuaternion(r.Kind))
            return ToTweenValue(FromTweenValue<Quat>(start) * FromTweenValue<Quat>(end));
        return start + end;
    }
    // The end may leave the usual range: from 350 to 10 the difference is 20, so the tween runs to
    // 370 instead of back through 180.
    if (IsAngle(r.Kind)) return ToTweenValue(start.v[0] + DeltaAngle(start.v[0], end.v[0]));
    return end;
}

}  // namespace Engine
