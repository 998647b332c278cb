// Transform: where a scene object sits relative to its parent. It keeps the
// translation, rotation and scale as separate parts together with the 4 x 4
// matrix they make (a point is scaled, then rotated, then translated), which
// the renderer multiplies onto the model-view matrix. Composing with a uniformly
// scaled parent keeps the parts separate; any other composition falls back to
// the plain matrix product, after which only the translation is known apart.
//
// The flags make the common cases cheap: composing with an identity transform
// is a copy. isIdentity is set only by construction and makeIdentity (any
// setter clears it); isUniformScale only by those and setUniformScale.
#pragma once

#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/Mathematics/Matrix.h"
#include "Vandrel/Mathematics/Quaternion.h"
#include "Vandrel/Mathematics/Vector3.h"

namespace Vandrel
{

class Transform
{
public:
    Transform();

    void makeIdentity();

    // No precondition: rebuilds the matrix from the stored rotation and scale,
    // replacing whatever a whole matrix set before carried.
    void setPosition(const Vector3<tFixed>& position);
    // The next three require the separate parts (fatal after setMatrix).
    void setRotation(const Quaternion<tFixed>& rotation);
    void setScale(const Vector3<tFixed>& scale);
    void setUniformScale(tFixed scale);
    // The rotation and scale parts no longer describe the transform afterwards.
    void setMatrix(const Matrix<tFixed>& matrix);

    // Fatal unless the scale was set as one factor (or never set).
    tFixed getUniformScale() const;

    const Matrix<tFixed>& getMatrix() const { return mMatrix; }
    const Quaternion<tFixed>& getRotation() const { return mRotation; }
    const Vector3<tFixed>& getTranslation() const { return mTranslation; }
    const Vector3<tFixed>& getScale() const { return mScale; }
    // How far the transform stretches each local axis, whatever its form: the stored
    // scale while the parts are separate; in matrix form, where getScale reads 1, the
    // length of each matrix column, negative when the axis is mirrored.
    Vector3<tFixed> getAxisScale() const;

    bool isIdentity() const { return mIsIdentity; }
    bool isUniformScale() const { return mIsUniformScale; }
    bool isRSMatrix() const { return mIsRSMatrix; }

    void updateTransformMatrix();

    // this * child: the child expressed in this transform's frame.
    Transform operator*(const Transform& child) const;

    // The inverse rotation, the negated (not rotated) translation and the
    // reciprocal scale, read from the stored parts. A zero scale factor gives
    // the largest tFixed rather than a trap.
    Transform getInverse() const;

private:
    void requireSeparateParts(const char* message) const;

    Matrix<tFixed> mMatrix;
    Quaternion<tFixed> mRotation;
    Vector3<tFixed> mTranslation;
    Vector3<tFixed> mScale;
    bool mIsIdentity;
    bool mIsUniformScale;
    bool mIsRSMatrix;
};

} // namespace Vandrel
