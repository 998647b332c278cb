/*
 * Holds a rotation, a translation and a scale next to the 4x4 matrix built from them. The rotation
 * and scale setters store their part and rebuild the matrix, while setMatrix goes the other way
 * and marks the parts as no longer separate. Three flags record whether the transform is
 * untouched, uniformly scaled and still made of separate parts; the product and the scale getters
 * choose their path by them.
 */
#include "Vandrel/SceneGraph/Transform.h"

#include "Vandrel/Foundation/Debug.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Vandrel
{

Transform::Transform() { makeIdentity(); }

void Transform::makeIdentity()
{
    mMatrix = Matrix<tFixed>::identity();
    mRotation = Quaternion<tFixed>(1, 0, 0, 0);
    mTranslation = Vector3<tFixed>(0, 0, 0);
    mScale = Vector3<tFixed>(1, 1, 1);
    // This flag only serves as a shortcut in the product. Setters clear it even when given
    // identity values, which costs time but does not change the result.
    mIsIdentity = true;
    mIsUniformScale = true;
    mIsRSMatrix = true;
}

void Transform::requireSeparateParts(const char* message) const
{
    // Checked before building the message, so the setters cost no string.
    if (!mIsRSMatrix)
    {
        Debug::assertion(false, message);
    }
}

void Transform::setPosition(const Vector3<tFixed>& position)
{
    mTranslation = position;
    mIsIdentity = false;
    updateTransformMatrix();
}

void Transform::setRotation(const Quaternion<tFixed>& rotation)
{
    requireSeparateParts("Rotation and scaling not separate");
    mRotation = rotation;
    mIsIdentity = false;
    updateTransformMatrix();
}

void Transform::setScale(const Vector3<tFixed>& scale)
{
    requireSeparateParts("Rotation and scaling are not separate");
    mScale = scale;
    // Cleared even when the three factors are equal, so getUniformScale asserts until
    // setUniformScale is called.
    mIsUniformScale = false;
    mIsIdentity = false;
    updateTransformMatrix();
}

void Transform::setUniformScale(tFixed scale)
{
    requireSeparateParts("Rotation and scaling are not separate");
    mScale = Vector3<tFixed>(scale, scale, scale);
    mIsUniformScale = true;
    mIsIdentity = false;
    updateTransformMatrix();
}

void Transform::setMatrix(const Matrix<tFixed>& matrix)
{
    mMatrix = matrix;
    // Only the translation is read back from the matrix. mRotation and mScale keep their old
    // values and no longer describe it, which is what mIsRSMatrix records.
    mTranslation = Vector3<tFixed>(matrix[12], matrix[13], matrix[14]);
    mIsIdentity = false;
    mIsUniformScale = false;
    mIsRSMatrix = false;
}

tFixed Transform::getUniformScale() const
{
    if (!mIsUniformScale)
    {
        Debug::assertion(false, "Transform is not uniform scale");
    }
    return mScale.x;
}

// With separate parts the stored scale is the answer. Otherwise each scale is the length of a
// matrix column, signed by its diagonal entry: a column (3, 4, 0) gives 5 and (-3, 4, 0) gives -5.
Vector3<tFixed> Transform::getAxisScale() const
{
    if (mIsRSMatrix)
        return mScale;
    tFixed axis[3];
    for (int column = 0; column < 3; ++column)
    {
        const tFixed* entry = &mMatrix[4 * column];
        const tFixed diagonal = entry[column];
        bool turned = false;
        for (int row = 0; row < 3; ++row)
            turned = turned || (row != column && entry[row] != tFixed());
        if (!turned)
        {
            axis[column] = diagonal; // exact for any mix of scales without a turn
            continue;
        }
        // Summing in double keeps the squares from overflowing the fixed type. The root of the
        // summed raw squares is itself a raw length, so no rescaling is needed.
        double squares = 0;
        for (int row = 0; row < 3; ++row)
            squares += double(entry[row].raw()) * double(entry[row].raw());
        // A column of three near-largest entries is longer than a fixed value holds.
        const double raw = std::min(std::sqrt(squares), double(std::numeric_limits<std::int32_t>::max()));
        const tFixed length = tFixed::fromRaw(static_cast<std::int32_t>(raw));
        axis[column] = diagonal < tFixed() ? -length : length;
    }
    return Vector3<tFixed>(axis[0], axis[1], axis[2]);
}

// Builds the matrix by columns: elements 0-2, 4-6 and 8-10 are the rotated axes, each times its
// own scale, and 12-14 the translation. A point is thus scaled, then turned, then moved. A quarter
// turn about z (w and z about 0.7071) at scale 1 gives a first column of about (0, 1, 0).
void Transform::updateTransformMatrix()
{
    // The rotation is used as stored, not normalised.
    const tFixed w = mRotation.w, x = mRotation.x, y = mRotation.y, z = mRotation.z;
    const tFixed x2 = x + x, y2 = y + y, z2 = z + z;
    const tFixed one(1);

    mMatrix[0] = mScale.x * (one - y2 * y - z2 * z);
    mMatrix[1] = mScale.x * (x2 * y + z2 * w);
    mMatrix[2] = mScale.x * (x2 * z - y2 * w);
    mMatrix[3] = 0;
    mMatrix[4] = mScale.y * (x2 * y - z2 * w);
    mMatrix[5] = mScale.y * (one - x2 * x - z2 * z);
    mMatrix[6] = mScale.y * (y2 * z + x2 * w);
    mMatrix[7] = 0;
    mMatrix[8] = mScale.z * (x2 * z + y2 * w);
    mMatrix[9] = mScale.z * (y2 * z - x2 * w);
    mMatrix[10] = mScale.z * (one - x2 * x - y2 * y);
    mMatrix[11] = 0;
    mMatrix[12] = mTranslation.x;
    mMatrix[13] = mTranslation.y;
    mMatrix[14] = mTranslation.z;
    mMatrix[15] = one;
}

// Combines a parent (this) with its child, so that the child's transform applies to a point first.
Transform Transform::operator*(const Transform& child) const
{
    if (mIsIdentity)
    {
        return child;
    }
    if (child.mIsIdentity)
    {
        return *this;
    }

    Transform result;
    // Only the parent's scale must be uniform. An uneven scale applied after the child's rotation
    // can shear, which a rotation and three axis scales cannot express.
    if (mIsRSMatrix && child.mIsRSMatrix && mIsUniformScale)
    {
        // The parts stay separate: rotations multiply, the child's offset is
        // turned by this rotation and scaled, scales multiply.
        const tFixed s = mScale.x;
        const Vector3<tFixed>& t = child.mTranslation;
        // The offset travels as a quaternion with w 0. For a parent at (10, 0, 0) with scale 2 and
        // a quarter turn about z, a child offset (3, 0, 0) turns to (0, 3, 0) and ends at (10, 6,
        // 0).
        const Quaternion<tFixed> turned = (mRotation * Quaternion<tFixed>(0, t.x, t.y, t.z)) * mRotation.inverse();

        result.mRotation = mRotation * child.mRotation;
        result.mTranslation = mTranslation + Vector3<tFixed>(s * turned.x, s * turned.y, s * turned.z);
        result.mScale = child.mScale * s;
        result.mIsIdentity = false;
        result.mIsUniformScale = child.mIsUniformScale;
        result.updateTransformMatrix();
    }
    else
    {
        // The product keeps only its matrix and translation, so setting a rotation or scale on the
        // result asserts.
        result.setMatrix(mMatrix * child.mMatrix);
    }
    return result;
}

Transform Transform::getInverse() const
{
    const tFixed one(1);
    Transform result;
    result.setRotation(mRotation.inverse());
    result.setPosition(-mTranslation);
    if (mIsUniformScale)
    {
        result.setUniformScale(one / mScale.x);
    }
    else
    {
        result.setScale(Vector3<tFixed>(one / mScale.x, one / mScale.y, one / mScale.z));
    }
    return result;
}

} // namespace Vandrel
