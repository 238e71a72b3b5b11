/*
 * Compares floats with a tolerance and snaps values to a grid whose lines are the multiples of a
 * step. The two-value tests hand B - A to the one-value tests, which is why "less than" asks for a
 * positive difference. The grid routines share Math_GridRemainder, which divides by Step, so Step
 * must not be 0.
 */
#include "core/MyUtils.Math.h"

#include <cmath>

// The test is strict, so Eps must be above 0 for even an exact 0 to count as zero.
bool Math_IsZero(float Eps, float X) { return std::fabs(X) < Eps; }
bool Math_IsNonZero(float Eps, float X) { return !Math_IsZero(Eps, X); }
bool Math_IsPositive(float Eps, float X) { return X > Eps; }
bool Math_IsPositiveOrZero(float Eps, float X) { return X > Eps || std::fabs(X) < Eps; }
bool Math_IsNegative(float Eps, float X) { return X < -Eps; }
bool Math_IsNegativeOrZero(float Eps, float X) { return X < -Eps || std::fabs(X) < Eps; }

bool Math_IsInteger(float Eps, float X)
{
    // Nearest integer with halves to even, as the processor rounds by default.
    const float n = std::nearbyint(X);
    return std::fabs(X - n) < Eps;
}

bool Math_SameValue(float Eps, float A, float B) { return Math_IsZero(Eps, B - A); }
bool Math_NotSameValue(float Eps, float A, float B) { return Math_IsNonZero(Eps, B - A); }
bool Math_LessThan(float Eps, float A, float B) { return Math_IsPositive(Eps, B - A); }
bool Math_LessOrEqual(float Eps, float A, float B) { return Math_IsPositiveOrZero(Eps, B - A); }
bool Math_GreaterThan(float Eps, float A, float B) { return Math_IsNegative(Eps, B - A); }
bool Math_GreaterOrEqual(float Eps, float A, float B) { return Math_IsNegativeOrZero(Eps, B - A); }

int32_t Math_Sign(float Eps, float X)
{
    if (Math_IsZero(Eps, X))
        return 0;
    return Math_IsPositive(Eps, X) ? 1 : -1;
}

int32_t Math_CompareValue(float Eps, float A, float B) { return Math_Sign(Eps, B - A); }

bool Math_IsMultipleOf(float Eps, float Step, float X) { return Math_IsInteger(Eps, X / Step); }

float Math_GridRemainder(float Eps, float Step, float X)
{
    // Eps applies to this quotient, so it is a fraction of a step. Step 4 and X 10 give q 2.5 and
    // a remainder of 0.5 * 4 = 2.
    const float q = X / Step;
    if (Math_IsInteger(Eps, q))
        return 0.0f;
    return (q - std::trunc(q)) * Step;
}

float Math_NextGridValue(float Eps, float Step, float X)
{
    const float r = Math_GridRemainder(Eps, Step, X);
    float d = Step - r;
    if (std::fabs(d) < 0.1f * Step)
        d = Step;
    return X + d;
}

float Math_PrevGridValue(float Eps, float Step, float X)
{
    const float r = Math_GridRemainder(Eps, Step, X);
    float d = r;
    // On a grid line r is 0 and X would come back unchanged; with Step 4 this takes 12 to 8.
    if (std::fabs(r) < 0.1f * Step)
        d = Step;
    return X - d;
}

float Math_RoundToGrid(float Eps, float Step, float X)
{
    const float r = Math_GridRemainder(Eps, Step, X);
    if (r == 0.0f)
        return X;
    float result = X - r;
    // Exactly half a step goes down: Step 4 takes 10 to 8, but 11 to 12.
    if (r > Step / 2.0f)
        result += Step;
    return result;
}
