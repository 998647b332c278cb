// Matrix: a 4 x 4 matrix stored as OpenGL stores it, column-major: the element
// at row r and column c is element c * 4 + r, and an affine transform keeps its
// translation in elements 12, 13 and 14. Points are column vectors multiplied on
// the right (p' = M * p). data() hands the sixteen values to the graphics
// library as they stand. A new matrix is all zero; identity() gives the unit one.
#pragma once

#include "Vandrel/Mathematics/Check.h"
#include "Vandrel/Mathematics/Vector3.h"

namespace Vandrel
{

template <typename T>
class Matrix
{
public:
    constexpr Matrix() : mElements{} {}

    static constexpr Matrix identity()
    {
        Matrix result;
        result.mElements[0] = result.mElements[5] = result.mElements[10] = result.mElements[15] = T(1);
        return result;
    }

    constexpr T& operator()(unsigned row, unsigned col)
    {
        VANDREL_CHECK((row < 4) && (col < 4));
        return mElements[col * 4 + row];
    }
    constexpr const T& operator()(unsigned row, unsigned col) const
    {
        VANDREL_CHECK((row < 4) && (col < 4));
        return mElements[col * 4 + row];
    }

    // Element by its storage index (0 to 15).
    constexpr T& operator[](unsigned index)
    {
        VANDREL_CHECK(index < 16);
        return mElements[index];
    }
    constexpr const T& operator[](unsigned index) const
    {
        VANDREL_CHECK(index < 16);
        return mElements[index];
    }

    constexpr T* data() { return mElements; }
    constexpr const T* data() const { return mElements; }

    // The full product this * m, bottom row included.
    constexpr Matrix operator*(const Matrix& m) const
    {
        Matrix result;
        for (unsigned col = 0; col < 4; ++col)
        {
            for (unsigned row = 0; row < 4; ++row)
            {
                T sum = T(0);
                for (unsigned k = 0; k < 4; ++k)
                {
                    sum += mElements[k * 4 + row] * m.mElements[col * 4 + k];
                }
                result.mElements[col * 4 + row] = sum;
            }
        }
        return result;
    }

    // The point p (w = 1) carried through the matrix: rotated, scaled, translated.
    constexpr Vector3<T> transformPoint(const Vector3<T>& p) const
    {
        return Vector3<T>(mElements[0] * p.x + mElements[4] * p.y + mElements[8] * p.z + mElements[12],
                          mElements[1] * p.x + mElements[5] * p.y + mElements[9] * p.z + mElements[13],
                          mElements[2] * p.x + mElements[6] * p.y + mElements[10] * p.z + mElements[14]);
    }

    constexpr bool operator==(const Matrix& m) const
    {
        for (unsigned i = 0; i < 16; ++i)
        {
            if (!(mElements[i] == m.mElements[i]))
            {
                return false;
            }
        }
        return true;
    }
    constexpr bool operator!=(const Matrix& m) const { return !(*this == m); }

private:
    T mElements[16];
};

} // namespace Vandrel
