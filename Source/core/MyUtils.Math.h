// Comparison of single-precision values with an explicit tolerance. Every routine
// takes the tolerance first; two-value routines test the difference B - A.
#pragma once

#include <cstdint>

bool Math_IsZero(float Eps, float X);
bool Math_IsNonZero(float Eps, float X);
bool Math_IsPositive(float Eps, float X);
bool Math_IsPositiveOrZero(float Eps, float X);
bool Math_IsNegative(float Eps, float X);
bool Math_IsNegativeOrZero(float Eps, float X);
bool Math_IsInteger(float Eps, float X);

bool Math_SameValue(float Eps, float A, float B);
bool Math_NotSameValue(float Eps, float A, float B);
bool Math_LessThan(float Eps, float A, float B);
bool Math_LessOrEqual(float Eps, float A, float B);
bool Math_GreaterThan(float Eps, float A, float B);
bool Math_GreaterOrEqual(float Eps, float A, float B);

// 0 within Eps, 1 positive, -1 negative.
int32_t Math_Sign(float Eps, float X);
// Sign of B - A: 1 when A < B.
int32_t Math_CompareValue(float Eps, float A, float B);

bool Math_IsMultipleOf(float Eps, float Step, float X);
float Math_GridRemainder(float Eps, float Step, float X);
float Math_NextGridValue(float Eps, float Step, float X);
float Math_PrevGridValue(float Eps, float Step, float X);
float Math_RoundToGrid(float Eps, float Step, float X);
