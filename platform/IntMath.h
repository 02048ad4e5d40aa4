#pragma once
// The rounding rules the board program relies on, written down once.

#include <cmath>
#include <cstdint>

// Integer division that drops the fraction (truncates toward zero), as "div" does.
constexpr int Div(int a, int b)
{
    return a / b;
}

// Nearest integer, halves going to the even neighbour (banker's rounding).
inline int RoundEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// a * b / c rounded to the nearest integer, halves away from zero; the product is
// formed in 64 bits so it cannot overflow. Returns -1 when c is 0.
inline int MulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    const int64_t product = static_cast<int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const int64_t num = product < 0 ? -product : product;
    const int64_t den = c < 0 ? -static_cast<int64_t>(c) : c;
    const int64_t result = (2 * num + den) / (2 * den);
    return static_cast<int>(negative ? -result : result);
}
